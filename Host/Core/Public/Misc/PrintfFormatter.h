// Stands in for the engine's printf-style formatting (FString::Printf, UE_LOG): %s takes a TCHAR string, %d %i %u %x %X
// %o %c %f %e %g %p %% with flags, widths, precision and length modifiers. Arguments are checked against the format: a
// type that cannot be passed (an FString instead of *Str) fails to compile, and a kind that does not fit its
// conversion, a 64-bit integer for a conversion without a 64-bit length modifier, or a wrong number of arguments fails
// an assertion.
#pragma once

#include "CoreTypes.h"

#include <string>
#include <type_traits>

namespace HostPrintf
{
	enum class EArgKind : uint8
	{
		None,
		SignedInt,
		UnsignedInt,
		Float,
		WideString,
		AnsiString,
		Pointer,
		Null
	};

	/** One formatting argument, tagged with the kind and size of the value that was passed. */
	struct FArg
	{
		EArgKind Kind = EArgKind::None;
		uint8 Size = 0;
		union
		{
			int64 Int;
			uint64 UInt;
			double Float;
			const TCHAR* WideString;
			const ANSICHAR* AnsiString;
			const void* Pointer;
		};

		FArg() : Int(0) {}
	};

	template <typename T> inline constexpr bool TAlwaysFalse = false;

	template <typename T> FArg MakeArg(const T& Value)
	{
		using D = std::decay_t<T>;
		FArg Arg;
		if constexpr (std::is_same_v<D, bool>)
		{
			Arg.Kind = EArgKind::SignedInt;
			Arg.Size = 4;
			Arg.Int = Value ? 1 : 0;
		}
		else if constexpr (std::is_enum_v<D>)
		{
			using U = std::underlying_type_t<D>;
			Arg = MakeArg(static_cast<U>(Value));
		}
		else if constexpr (std::is_integral_v<D>)
		{
			Arg.Size = sizeof(D) < 4 ? 4 : sizeof(D);
			if constexpr (std::is_signed_v<D>)
			{
				Arg.Kind = EArgKind::SignedInt;
				Arg.Int = static_cast<int64>(Value);
			}
			else
			{
				Arg.Kind = EArgKind::UnsignedInt;
				Arg.UInt = static_cast<uint64>(Value);
			}
		}
		else if constexpr (std::is_floating_point_v<D>)
		{
			Arg.Kind = EArgKind::Float;
			Arg.Size = 8;
			Arg.Float = static_cast<double>(Value);
		}
		else if constexpr (std::is_same_v<D, const TCHAR*> || std::is_same_v<D, TCHAR*>)
		{
			Arg.Kind = EArgKind::WideString;
			Arg.Size = 8;
			Arg.WideString = Value;
		}
		else if constexpr (std::is_same_v<D, const ANSICHAR*> || std::is_same_v<D, ANSICHAR*>)
		{
			Arg.Kind = EArgKind::AnsiString;
			Arg.Size = 8;
			Arg.AnsiString = Value;
		}
		else if constexpr (std::is_pointer_v<D>)
		{
			Arg.Kind = EArgKind::Pointer;
			Arg.Size = 8;
			Arg.Pointer = static_cast<const void*>(Value);
		}
		else if constexpr (std::is_null_pointer_v<D>)
		{
			Arg.Kind = EArgKind::Null;
			Arg.Size = 8;
			Arg.Pointer = nullptr;
		}
		else
		{
			static_assert(TAlwaysFalse<T>, "Printf arguments must be integers, floating point values, pointers or "
			                               "TCHAR strings: pass *Str for an FString and *Name.ToString() for an FName");
		}
		return Arg;
	}

	/** Formats Fmt with the given arguments; a mismatch between the format and the arguments fails an assertion. */
	CORE_API std::u16string Format(const TCHAR* Fmt, const FArg* Args, int32 NumArgs);
	/** Formats into Out (replacing its text, keeping its storage), so that a reused buffer needs no allocation. */
	CORE_API void FormatInto(std::u16string& Out, const TCHAR* Fmt, const FArg* Args, int32 NumArgs);

	/** Reports a format mismatch and stops the process like a failed check. */
	[[noreturn]] CORE_API void FailFormat(const TCHAR* Fmt, const char* Message);

	template <typename... ArgTypes> std::u16string FormatArgs(const TCHAR* Fmt, const ArgTypes&... Args)
	{
		const FArg Packed[] = {MakeArg(Args)..., FArg()};
		return Format(Fmt, Packed, static_cast<int32>(sizeof...(ArgTypes)));
	}

	template <typename... ArgTypes> void FormatArgsInto(std::u16string& Out, const TCHAR* Fmt, const ArgTypes&... Args)
	{
		const FArg Packed[] = {MakeArg(Args)..., FArg()};
		FormatInto(Out, Fmt, Packed, static_cast<int32>(sizeof...(ArgTypes)));
	}

	/** A per-thread formatting buffer for the duration of one log call; nested log calls get buffers of their own. */
	class CORE_API FScopedLineBuffer
	{
	public:
		FScopedLineBuffer();
		~FScopedLineBuffer();
		FScopedLineBuffer(const FScopedLineBuffer&) = delete;
		FScopedLineBuffer& operator=(const FScopedLineBuffer&) = delete;
		std::u16string& Get() { return *Buffer; }

	private:
		std::u16string* Buffer;
	};
} // namespace HostPrintf
