// Stands in for the engine's logging macros:
// DECLARE_LOG_CATEGORY_EXTERN/DEFINE_LOG_CATEGORY(_STATIC)/DECLARE_LOG_CATEGORY_CLASS and UE_LOG, which formats with
// the engine's printf rules and hands the line to GLog; a Fatal line aborts like a failed check.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"
#include "Misc/AssertionMacros.h"
#include "Misc/PrintfFormatter.h"

#include <type_traits>

// Filters log statements, formats those that pass and hands them on as finished text. The category
// macros give each category its own struct type, so UE_LOG can read the compiled-in limit from the
// type at compile time and the run-time verbosity from the object when the statement runs. Lines
// that pass both go through FMsg::Logf to LogText; Fatal lines skip both checks. A category must
// be declared before a statement names it.
struct CORE_API FMsg
{
	/** Sends a formatted line to GLog; Fatal lines stop the process. */
	template <typename... ArgTypes>
	static void Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
	                 const TCHAR* Fmt, const ArgTypes&... Args)
	{
		// A named local, so the formatted text stays alive until LogText returns; the pointer
		// passed to it points into this buffer.
		HostPrintf::FScopedLineBuffer Buffer;
		HostPrintf::FormatArgsInto(Buffer.Get(), Fmt, Args...);
		LogText(File, Line, Category, Verbosity, Buffer.Get().c_str());
	}

	static void LogText(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
	                    const TCHAR* Text);
};

// Declares the type and the extern object together, so a header can share one category between
// source files; the object still needs a DEFINE_LOG_CATEGORY. The macro argument also becomes the
// run-time name: LogTemp gives the type FLogCategoryLogTemp and the name "LogTemp".
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                              \
	extern struct FLogCategory##CategoryName                                                                           \
	    : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                \
	} CategoryName;

// Only names the struct type, so the matching declaration must come first. Use it in a single
// source file, since the object may have only one definition.
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

// Declares and defines at once. The object is static, so each source file that uses this has its
// own category object with its own run-time verbosity.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	static struct FLogCategory##CategoryName                                                                           \
	    : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                \
	} CategoryName;

/** Declares a category as a static member of the enclosing class; define it once with DEFINE_LOG_CATEGORY_CLASS. */
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	struct FLogCategory##CategoryName                                                                                  \
	    : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		FORCEINLINE FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                \
	};                                                                                                                 \
	static FLogCategory##CategoryName CategoryName;

// The struct is nested in the class, so the type needs the Class prefix as well as the object.
#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName;

// Tests the compiled-in limit first, then the run-time one; the mask strips flags such as SetColor
// before comparing. With a category declared Log, All, VeryVerbose passes the first test (7 <= 7)
// but fails the second (7 <= 5) until the verbosity is raised. Fatal is tested here too, although
// UE_LOG emits it regardless.
#define UE_LOG_ACTIVE(CategoryName, Verbosity)                                                                         \
	(((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <=                                                     \
	  (int32)std::remove_cvref_t<decltype(CategoryName)>::CompileTimeVerbosity) &&                                     \
	 !CategoryName.IsSuppressed(ELogVerbosity::Verbosity))

// A level above the compiled-in limit leaves no code to run, and the format arguments are
// evaluated only when the line is emitted, so they must not carry side effects the program needs.
// For a category declared Log, All, a Verbose line is compiled in (6 <= 7) but stays silent while
// the run-time verbosity is Log (6 <= 5 fails). The do/while (0) makes the macro one statement, so
// it works under an unbraced if, and ## drops the comma when there are no arguments.
#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                                   \
	do                                                                                                                 \
	{                                                                                                                  \
		if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal)               \
		{                                                                                                              \
			FMsg::Logf(__FILE__, __LINE__, CategoryName.GetCategoryName(), ELogVerbosity::Verbosity, Format,           \
			           ##__VA_ARGS__);                                                                                 \
		}                                                                                                              \
		else if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <=                                \
		                   (int32)std::remove_cvref_t<decltype(CategoryName)>::CompileTimeVerbosity)                   \
		{                                                                                                              \
			if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                                  \
			{                                                                                                          \
				FMsg::Logf(__FILE__, __LINE__, CategoryName.GetCategoryName(), ELogVerbosity::Verbosity, Format,       \
				           ##__VA_ARGS__);                                                                             \
			}                                                                                                          \
		}                                                                                                              \
	} while (0)

// Condition is evaluated before any verbosity check, so it runs even when the line is suppressed
// or compiled out. The format arguments are not evaluated when it is false.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                                       \
	do                                                                                                                 \
	{                                                                                                                  \
		if (Condition)                                                                                                 \
		{                                                                                                              \
			UE_LOG(CategoryName, Verbosity, Format, ##__VA_ARGS__);                                                    \
		}                                                                                                              \
	} while (0)

// Checks only the run-time verbosity, which never exceeds the compiled-in one. The code is a
// single macro argument, so a comma outside parentheses would split it.
#define UE_SUPPRESS(CategoryName, Verbosity, ExecuteCodeWithSuppression)                                               \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                                      \
		{                                                                                                              \
			ExecuteCodeWithSuppression;                                                                                \
		}                                                                                                              \
	} while (0)

// These shared categories start at Log but compile everything in, so Verbose and VeryVerbose lines
// can be switched on at run time with SetVerbosity.
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogOutputDevice, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogInit, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogExit, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogLinux, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogHAL, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogStats, Log, All);
