// Stands in for the engine's assertions: check/checkf/verify/verifyf print "Assertion failed: <expr> [File:<file>]
// [Line: <line>]" and the message to stderr and the log, flush the log and abort; ensure/ensureMsgf log an Error once
// per site and continue.
#pragma once

#include "CoreTypes.h"
#include "Misc/PrintfFormatter.h"

#include <atomic>

// Tests conditions at run time and reports the ones that fail. The macros capture the expression
// text, file and line at the place of use and pass them to the reporting functions, formatting a
// message first where one is given. The check family ends in a function that does not return, so
// code after a check may rely on its condition. The ensure family yields the condition as a bool,
// so the caller can branch on it and carry on after a failure.
struct CORE_API FDebug
{
	/** Reports a failed assertion and aborts the process. */
	[[noreturn]] static void AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message);

	template <typename... ArgTypes>
	[[noreturn]] static void AssertFailedf(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Fmt,
	                                       const ArgTypes&... Args)
	{
		// The formatted string is a temporary that lives until the end of this full expression, so
		// the pointer stays valid for the whole call.
		AssertFailed(Expr, File, Line, HostPrintf::FormatArgs(Fmt, Args...).c_str());
	}

	/** Reports a fatal log line ("Fatal error: [File:<file>] [Line: <line>]" and the message) and aborts the process.
	 */
	[[noreturn]] static void FatalError(const ANSICHAR* File, int32 Line, const TCHAR* Message);

	/** Logs a failed ensure at Error; always answers false. */
	static bool EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Message);

	template <typename... ArgTypes>
	static bool EnsureFailedf(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Fmt,
	                          const ArgTypes&... Args)
	{
		// Passes on the false that EnsureFailed returns, which ensureAlwaysMsgf uses as its own
		// value.
		return EnsureFailed(Expr, File, Line, HostPrintf::FormatArgs(Fmt, Args...).c_str());
	}

	/** True while an assertion failure is being reported. */
	static bool IsAssertInProgress();
};

// The do/while (0) makes the expansion one statement, so it takes a semicolon and works in an
// unbraced if/else. The expression is evaluated once.
#define check(expr)                                                                                                    \
	do                                                                                                                 \
	{                                                                                                                  \
		if (UNLIKELY(!(expr)))                                                                                         \
		{                                                                                                              \
			FDebug::AssertFailed(#expr, __FILE__, __LINE__, TEXT(""));                                                 \
		}                                                                                                              \
	} while (0)

// The ## before __VA_ARGS__ removes the preceding comma when the format has no arguments.
// Arguments are evaluated only when the check fails.
#define checkf(expr, format, ...)                                                                                      \
	do                                                                                                                 \
	{                                                                                                                  \
		if (UNLIKELY(!(expr)))                                                                                         \
		{                                                                                                              \
			FDebug::AssertFailedf(#expr, __FILE__, __LINE__, format, ##__VA_ARGS__);                                   \
		}                                                                                                              \
	} while (0)

// Same expansion as check, so the expression runs in both forms.
#define verify(expr) check(expr)
#define verifyf(expr, format, ...) checkf(expr, format, ##__VA_ARGS__)
// The Slow forms are not compiled out here; their expressions cost as much as those of a plain
// check.
#define checkSlow(expr) check(expr)
#define checkfSlow(expr, format, ...) checkf(expr, format, ##__VA_ARGS__)
#define verifySlow(expr) check(expr)
#define checkCode(Code)                                                                                                \
	do                                                                                                                 \
	{                                                                                                                  \
		Code;                                                                                                          \
	} while (0)
// Takes no condition: reaching it is the failure, and the sentence fills the place of the
// expression text.
#define checkNoEntry() FDebug::AssertFailed("Enclosing block should never be called", __FILE__, __LINE__, TEXT(""))
#define unimplemented() FDebug::AssertFailed("Unimplemented function called", __FILE__, __LINE__, TEXT(""))
// Each place of use has its own flag. exchange returns the old value, so the first pass sees false
// and continues, and a second pass sees true and aborts. The flag is never reset, so this catches
// any later call, not just a nested one. It expands to two statements and needs a braced block.
#define checkNoReentry()                                                                                               \
	static std::atomic<bool> ANONYMOUS_VARIABLE(bBeenHere){false};                                                     \
	checkf(!ANONYMOUS_VARIABLE(bBeenHere).exchange(true), TEXT("Enclosing block was called more than once"))

// The expression is evaluated on every pass, outside the lambda; !! turns pointers and integers
// into a bool. The static flag belongs to this one place of use, and the atomic exchange lets a
// single thread report. Later failures skip the report but still yield false.
#define ensure(InExpression)                                                                                           \
	(LIKELY(!!(InExpression)) || ([]() { \
		 static std::atomic<bool> bExecuted{false}; \
		 if (!bExecuted.exchange(true)) \
		 { \
			 FDebug::EnsureFailed(#InExpression, __FILE__, __LINE__, TEXT("")); \
		 } \
		 return false; \
	 }()))

// Captures by reference so that the format arguments can name the caller's locals. They are
// evaluated only for the one failure that is reported, so they must not carry needed side effects.
#define ensureMsgf(InExpression, InFormat, ...)                                                                        \
	(LIKELY(!!(InExpression)) || ([&]() { \
		 static std::atomic<bool> bExecuted{false}; \
		 if (!bExecuted.exchange(true)) \
		 { \
			 FDebug::EnsureFailedf(#InExpression, __FILE__, __LINE__, InFormat, ##__VA_ARGS__); \
		 } \
		 return false; \
	 }()))

// Has no flag, so every failure is reported; the false from EnsureFailed becomes the value of the
// expression.
#define ensureAlways(InExpression)                                                                                     \
	(LIKELY(!!(InExpression)) || FDebug::EnsureFailed(#InExpression, __FILE__, __LINE__, TEXT("")))

#define ensureAlwaysMsgf(InExpression, InFormat, ...)                                                                  \
	(LIKELY(!!(InExpression)) || FDebug::EnsureFailedf(#InExpression, __FILE__, __LINE__, InFormat, ##__VA_ARGS__))
