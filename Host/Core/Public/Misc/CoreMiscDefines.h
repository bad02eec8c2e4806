// Stands in for the engine's CoreMiscDefines.h: PURE_VIRTUAL, the body of a virtual function that a reflected class
// must declare with a body (its class default object is made) but that every concrete class overrides. Calling it is
// a fatal error; the remaining arguments are the statement that returns a value to satisfy the compiler.
#pragma once

#include "Misc/AssertionMacros.h"

#define PURE_VIRTUAL(func, ...)                                                                                        \
	{                                                                                                                  \
		checkf(false, TEXT("Pure virtual not implemented (%s)"), TEXT(#func));                                         \
		__VA_ARGS__                                                                                                    \
	}
