// Stands in for the engine's platform layer (Linux flavour): sized integer types, character types, export macros and
// inlining keywords.
#pragma once

#include <cstddef>
#include <cstdint>

// Fixes the build's platform, configuration and basic vocabulary at compile time, so that
// engine-style code compiles with a GCC-compatible compiler. Switches come first, then type
// aliases, then macros for strings, compiler attributes and token pasting, with a few tag enums
// among them. The switches select code in the preprocessor, while the aliases and macros are used
// directly by the code that includes them.
#define PLATFORM_WINDOWS 0
#define PLATFORM_LINUX 1
#define PLATFORM_MAC 0
#define PLATFORM_UNIX 1
#define PLATFORM_64BITS 1
#define PLATFORM_LITTLE_ENDIAN 1
#define PLATFORM_TCHAR_IS_CHAR16 1
#define PLATFORM_CACHE_LINE_SIZE 64

// Switches that are off are defined as 0 and not left undefined, so test them with #if; #ifdef
// would be true for both.
#define WITH_EDITOR 1
#define WITH_EDITORONLY_DATA 1
#define WITH_ENGINE 1
#define UE_BUILD_SHIPPING 0
#define UE_BUILD_DEBUG 0
#define UE_BUILD_DEVELOPMENT 1
#define UE_BUILD_TEST 0
#define UE_SERVER 0
#define UE_EDITOR 1
#define UE_GAME 0
#define DO_CHECK 1
#define DO_GUARD_SLOW 0
#define STATS 1
#define ENGINE_MAJOR_VERSION 4
#define ENGINE_MINOR_VERSION 26
#define ENGINE_PATCH_VERSION 2

typedef std::uint8_t uint8;
typedef std::uint16_t uint16;
typedef std::uint32_t uint32;
typedef std::uint64_t uint64;
typedef std::int8_t int8;
typedef std::int16_t int16;
typedef std::int32_t int32;
typedef std::int64_t int64;

typedef char ANSICHAR;
typedef char16_t WIDECHAR;
// The same type as WIDECHAR, UCS2CHAR and CHAR16, so a function cannot be overloaded on two of
// them.
typedef char16_t TCHAR;
typedef char16_t UCS2CHAR;
typedef char16_t CHAR16;
typedef char32_t CHAR32;
typedef uint8 UTF8CHAR;

typedef std::uintptr_t UPTRINT;
typedef std::intptr_t PTRINT;
typedef std::size_t SIZE_T;
typedef std::ptrdiff_t SSIZE_T;
typedef decltype(nullptr) TYPE_OF_NULLPTR;

#define TEXT_PASTE(x) u##x
// The extra step lets a macro argument expand before u is pasted on: TEXT("a") gives u"a",
// matching TCHAR.
#define TEXT(x) TEXT_PASTE(x)

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define RESTRICT __restrict
#define VARARGS
#define CDECL
#define STDCALL
#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT __attribute__((visibility("default")))
// The double negation turns any truthy value into exactly 1, the value the hint is compared with.
#define LIKELY(x) __builtin_expect(!!(x), 1)
#define UNLIKELY(x) __builtin_expect(!!(x), 0)
#define UE_DEPRECATED(Version, Message) [[deprecated(Message)]]
#define PRAGMA_DISABLE_DEPRECATION_WARNINGS                                                                            \
	_Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
#define PRAGMA_ENABLE_DEPRECATION_WARNINGS _Pragma("GCC diagnostic pop")
#define PLATFORM_LINE_TERMINATOR TEXT("\n")
#define LINE_TERMINATOR TEXT("\n")
#define ABSTRACT
#define CONSTEXPR constexpr

#define CORE_API
#define COREUOBJECT_API
#define ENGINE_API
#define UMG_API
#define SLATE_API
#define SLATECORE_API
#define RHI_API
#define RENDERCORE_API
#define RENDERER_API
#define PROJECTS_API
#define JSON_API
#define APPLICATIONCORE_API
#define INPUTCORE_API
#define UNREALED_API
#define PROPERTYEDITOR_API
#define EDITORSTYLE_API
#define SETTINGS_API
#define TIMEMANAGEMENT_API
#define CINEMATICCAMERA_API
#define MOVIESCENE_API

#define INDEX_NONE (-1)

// Tag types such as this one pick a constructor overload by type; the value itself carries no
// data.
enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

enum ENoInit
{
	NoInit
};

enum EInPlace
{
	InPlace
};

// Works on true arrays only: an int32[4] gives 16 / 4 = 4, but a pointer would give a meaningless
// quotient.
#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))
#define ARRAY_COUNT(Array) UE_ARRAY_COUNT(Array)

#define PREPROCESSOR_JOIN_INNER(A, B) A##B
#define PREPROCESSOR_JOIN(A, B) PREPROCESSOR_JOIN_INNER(A, B)
#define ANONYMOUS_VARIABLE(Name) PREPROCESSOR_JOIN(Name, __LINE__)
#define PREPROCESSOR_TO_STRING_INNER(x) #x
#define PREPROCESSOR_TO_STRING(x) PREPROCESSOR_TO_STRING_INNER(x)
// Declaring these constructors suppresses the implicit default one, so the type must declare its
// own if it needs it.
#define UE_NONCOPYABLE(TypeName)                                                                                       \
	TypeName(TypeName&&) = delete;                                                                                     \
	TypeName(const TypeName&) = delete;                                                                                \
	TypeName& operator=(const TypeName&) = delete;                                                                     \
	TypeName& operator=(TypeName&&) = delete;
