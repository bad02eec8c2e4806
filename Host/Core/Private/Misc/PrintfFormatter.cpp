/*
 * Formats printf-style text into UTF-16 while checking each conversion against the kind and size
 * of its argument. Run copies plain characters and hands each '%' to Conversion, which parses
 * flags, width, precision and length and then calls the handler for the specifier. Numbers go
 * through snprintf with a rebuilt narrow format; strings and characters are padded here. A
 * mismatch ends in FailFormat. FScopedLineBuffer lends out reusable strings for each thread.
 */
#include "Misc/PrintfFormatter.h"

#include "Containers/StringConv.h"
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace HostPrintf
{
	namespace
	{
		enum class ELength
		{
			Default,
			Short,
			Char,
			Long,
			LongLong,
			Size,
		};

		const char* KindName(EArgKind Kind)
		{
			switch (Kind)
			{
			case EArgKind::SignedInt:
				return "a signed integer";
			case EArgKind::UnsignedInt:
				return "an unsigned integer";
			case EArgKind::Float:
				return "a floating point value";
			case EArgKind::WideString:
				return "a TCHAR string";
			case EArgKind::AnsiString:
				return "an ANSI string";
			case EArgKind::Pointer:
				return "a pointer";
			case EArgKind::Null:
				return "nullptr";
			case EArgKind::None:
				break;
			}
			return "nothing";
		}

		class FFormatter
		{
		public:
			FFormatter(std::u16string& InOut, const TCHAR* InFmt, const FArg* InArgs, int32 InNumArgs)
			    : Fmt(InFmt), Args(InArgs), NumArgs(InNumArgs), Out(InOut)
			{
			}

			void Run()
			{
				// FormatInto may be handed a string that still holds earlier text.
				Out.clear();
				if (!Fmt)
				{
					FailFormat(u"(null)", "the format string is null");
				}
				for (const TCHAR* P = Fmt; *P;)
				{
					if (*P != u'%')
					{
						Out.push_back(*P++);
						continue;
					}
					P = Conversion(P + 1);
				}
				// Surplus arguments fail as well, so a format must use exactly what it is given.
				if (NextArg != NumArgs)
				{
					Fail("more arguments were passed than the format uses");
				}
			}

		private:
			// FailFormat must not return. Callers go straight on to use the value they have just
			// rejected, and returning from a noreturn function is undefined behaviour.
			[[noreturn]] void Fail(const std::string& Message) { FailFormat(Fmt, Message.c_str()); }

			// Once this returns, NextArg is the number of the taken argument counted from 1, which
			// is why the error messages print it directly.
			const FArg& TakeArg()
			{
				if (NextArg >= NumArgs)
				{
					Fail("the format needs more arguments than were passed");
				}
				return Args[NextArg++];
			}

			// Stars consume arguments in the order they are written, so "%*.*f" takes width,
			// precision and then the value.
			int64 TakeStarValue()
			{
				const FArg& Arg = TakeArg();
				if (Arg.Kind != EArgKind::SignedInt && Arg.Kind != EArgKind::UnsignedInt)
				{
					Fail(std::string("argument ") + std::to_string(NextArg) + " is " + KindName(Arg.Kind) +
					     " but '*' takes an integer");
				}
				return Arg.Int;
			}

			const TCHAR* Conversion(const TCHAR* P)
			{
				if (*P == u'%')
				{
					Out.push_back(u'%');
					return P + 1;
				}

				std::string Flags;
				// A leading zero is taken here as a flag, so "%08d" gives the flag 0 and width 8.
				while (*P == u'-' || *P == u'+' || *P == u' ' || *P == u'#' || *P == u'0')
				{
					Flags.push_back(static_cast<char>(*P++));
				}

				int64 Width = -1;
				if (*P == u'*')
				{
					Width = TakeStarValue();
					// As in C, a negative width from '*' means left alignment: -6 becomes the flag
					// '-' and width 6.
					if (Width < 0)
					{
						Flags.push_back('-');
						Width = -Width;
					}
					++P;
				}
				else
				{
					while (*P >= u'0' && *P <= u'9')
					{
						// -1 stands for no width, so the first digit starts from 0: "12" goes to 1
						// and then 12. Checking the limit after each digit keeps the number from
						// overflowing.
						Width = (Width < 0 ? 0 : Width) * 10 + (*P++ - u'0');
						if (Width > 100000)
						{
							Fail("the field width is too large");
						}
					}
				}

				int64 Precision = -1;
				if (*P == u'.')
				{
					++P;
					// A dot without digits means precision 0. A negative value from '*' stays
					// negative, which the handlers treat as no precision.
					Precision = 0;
					if (*P == u'*')
					{
						Precision = TakeStarValue();
						++P;
					}
					else
					{
						while (*P >= u'0' && *P <= u'9')
						{
							Precision = Precision * 10 + (*P++ - u'0');
							if (Precision > 100000)
							{
								Fail("the precision is too large");
							}
						}
					}
				}

				ELength Length = ELength::Default;
				// The doubled letters must be tested before the single ones, or "hh" would be read
				// as "h" followed by an unknown specifier.
				if (P[0] == u'h' && P[1] == u'h')
				{
					Length = ELength::Char;
					P += 2;
				}
				else if (*P == u'h')
				{
					Length = ELength::Short;
					++P;
				}
				else if (P[0] == u'l' && P[1] == u'l')
				{
					Length = ELength::LongLong;
					P += 2;
				}
				else if (*P == u'l' || *P == u'L' || *P == u'q' || *P == u'j')
				{
					Length = ELength::Long;
					++P;
				}
				else if (*P == u'z' || *P == u't')
				{
					Length = ELength::Size;
					++P;
				}
				else if (P[0] == u'I' && P[1] == u'6' && P[2] == u'4')
				{
					Length = ELength::LongLong;
					P += 3;
				}
				else if (P[0] == u'I' && P[1] == u'3' && P[2] == u'2')
				{
					// I32 leaves Length at Default, which is already 32 bits.
					P += 3;
				}

				const TCHAR Spec = *P;
				// Must come before the return below, which would otherwise step past the
				// terminator and let Run read beyond the string.
				if (Spec == 0)
				{
					Fail("the format ends inside a conversion");
				}
				const bool bLeft = Flags.find('-') != std::string::npos;
				switch (Spec)
				{
				case u'd':
				case u'i':
				case u'u':
				case u'x':
				case u'X':
				case u'o':
					Integer(Spec, Flags, Width, Precision, Length);
					break;
				case u'c':
					Character(bLeft, Width);
					break;
				case u's':
				case u'S':
					String(bLeft, Width, Precision);
					break;
				case u'f':
				case u'F':
				case u'e':
				case u'E':
				case u'g':
				case u'G':
				case u'a':
				case u'A':
					Floating(Spec, Flags, Width, Precision, Length);
					break;
				case u'p':
					Pointer(bLeft, Width);
					break;
				default:
					Fail(std::string("unknown conversion '%") + (Spec < 128 ? static_cast<char>(Spec) : '?') + "'");
				}
				return P + 1;
			}

			void Integer(TCHAR Spec, const std::string& Flags, int64 Width, int64 Precision, ELength Length)
			{
				const FArg& Arg = TakeArg();
				const int32 ArgIndex = NextArg;
				if (Arg.Kind != EArgKind::SignedInt && Arg.Kind != EArgKind::UnsignedInt)
				{
					Fail(std::string("argument ") + std::to_string(ArgIndex) + " is " + KindName(Arg.Kind) + " but %" +
					     static_cast<char>(Spec) + " takes an integer");
				}
				const bool bWide = Length == ELength::Long || Length == ELength::LongLong || Length == ELength::Size;
				// A 64-bit value needs a 64-bit length, or its upper half would be lost silently.
				// The reverse, a 32-bit value with %lld, is accepted.
				if (Arg.Size > 4 && !bWide)
				{
					Fail(std::string("argument ") + std::to_string(ArgIndex) + " is a 64-bit integer but %" +
					     static_cast<char>(Spec) + " takes 32 bits; use %ll" + static_cast<char>(Spec));
				}
				// The rebuilt format always uses "ll", so one pair of snprintf argument types
				// serves every length: "%05hd" becomes "%05lld".
				std::string Spec8 = "%" + Flags;
				if (Width >= 0)
				{
					Spec8 += std::to_string(Width);
				}
				if (Precision >= 0)
				{
					Spec8 += "." + std::to_string(Precision);
				}
				Spec8.append("ll");
				Spec8.push_back(static_cast<char>(Spec));

				const bool bSigned = Spec == u'd' || Spec == u'i';
				long long SignedValue = 0;
				unsigned long long UnsignedValue = 0;
				// Since the rebuilt format no longer carries the short lengths, the value is cut
				// here instead. 300 under %hhu prints 44, and a 32-bit -1 under %x prints ffffffff
				// rather than sixteen digits.
				switch (Length)
				{
				case ELength::Char:
					SignedValue = static_cast<int8>(Arg.Int);
					UnsignedValue = static_cast<uint8>(Arg.UInt);
					break;
				case ELength::Short:
					SignedValue = static_cast<int16>(Arg.Int);
					UnsignedValue = static_cast<uint16>(Arg.UInt);
					break;
				case ELength::Default:
					SignedValue = static_cast<int32>(Arg.Int);
					UnsignedValue = static_cast<uint32>(Arg.UInt);
					break;
				default:
					SignedValue = Arg.Int;
					UnsignedValue = Arg.UInt;
					break;
				}
				AppendNarrow(Spec8.c_str(), bSigned, SignedValue, UnsignedValue);
			}

			void AppendNarrow(const char* Spec8, bool bSigned, long long SignedValue, unsigned long long UnsignedValue)
			{
				char Stack[128];
				const int Needed = bSigned ? std::snprintf(Stack, sizeof(Stack), Spec8, SignedValue)
				                           : std::snprintf(Stack, sizeof(Stack), Spec8, UnsignedValue);
				// snprintf returns the length without the terminator, so 127 characters still fit
				// on the stack and 128 need the second pass with a 129-byte buffer.
				if (Needed < static_cast<int>(sizeof(Stack)))
				{
					AppendAscii(Stack, Needed);
					return;
				}
				std::string Buffer(static_cast<size_t>(Needed) + 1, '\0');
				if (bSigned)
				{
					std::snprintf(Buffer.data(), Buffer.size(), Spec8, SignedValue);
				}
				else
				{
					std::snprintf(Buffer.data(), Buffer.size(), Spec8, UnsignedValue);
				}
				AppendAscii(Buffer.data(), Needed);
			}

			void Floating(TCHAR Spec, const std::string& Flags, int64 Width, int64 Precision, ELength Length)
			{
				const FArg& Arg = TakeArg();
				if (Arg.Kind != EArgKind::Float)
				{
					Fail(std::string("argument ") + std::to_string(NextArg) + " is " + KindName(Arg.Kind) + " but %" +
					     static_cast<char>(Spec) + " takes a floating point value");
				}
				// No length goes into this format: snprintf receives a double, and a copied "L"
				// would make it read a long double.
				std::string Spec8 = "%" + Flags;
				if (Width >= 0)
				{
					Spec8 += std::to_string(Width);
				}
				if (Precision >= 0)
				{
					Spec8 += "." + std::to_string(Precision);
				}
				Spec8.push_back(static_cast<char>(Spec));
				char Stack[128];
				const int Needed = std::snprintf(Stack, sizeof(Stack), Spec8.c_str(), Arg.Float);
				if (Needed < static_cast<int>(sizeof(Stack)))
				{
					AppendAscii(Stack, Needed);
					return;
				}
				// Reached by large values under %f: 1e300 prints 301 digits, a point and 6
				// decimals, 308 characters in all.
				std::string Buffer(static_cast<size_t>(Needed) + 1, '\0');
				std::snprintf(Buffer.data(), Buffer.size(), Spec8.c_str(), Arg.Float);
				AppendAscii(Buffer.data(), Needed);
			}

			void Character(bool bLeft, int64 Width)
			{
				const FArg& Arg = TakeArg();
				if (Arg.Kind != EArgKind::SignedInt && Arg.Kind != EArgKind::UnsignedInt)
				{
					Fail(std::string("argument ") + std::to_string(NextArg) + " is " + KindName(Arg.Kind) +
					     " but %c takes a character");
				}
				// One UTF-16 unit is written, so only the low 16 bits of the argument count.
				const TCHAR Char = static_cast<TCHAR>(Arg.UInt & 0xffff);
				AppendPadded(&Char, 1, bLeft, Width);
			}

			void String(bool bLeft, int64 Width, int64 Precision)
			{
				const FArg& Arg = TakeArg();
				const TCHAR* Text = nullptr;
				// ANSI strings are refused for both %s and %S. A null pointer of either accepted
				// kind prints as "(null)".
				if (Arg.Kind == EArgKind::WideString)
				{
					Text = Arg.WideString;
				}
				else if (Arg.Kind != EArgKind::Null)
				{
					Fail(std::string("argument ") + std::to_string(NextArg) + " is " + KindName(Arg.Kind) +
					     " but %s takes a TCHAR string (pass *Str for an FString)");
				}
				if (!Text)
				{
					Text = u"(null)";
				}
				int64 Len = 0;
				// Precision caps the length in UTF-16 units: "%.3s" with "abcdef" gives "abc". It
				// shortens "(null)" too.
				while (Text[Len] && (Precision < 0 || Len < Precision))
				{
					++Len;
				}
				AppendPadded(Text, Len, bLeft, Width);
			}

			void Pointer(bool bLeft, int64 Width)
			{
				const FArg& Arg = TakeArg();
				// Strings are accepted so that their address can be printed, which relies on
				// Arg.Pointer being valid for those kinds as well.
				if (Arg.Kind != EArgKind::Pointer && Arg.Kind != EArgKind::Null && Arg.Kind != EArgKind::WideString &&
				    Arg.Kind != EArgKind::AnsiString)
				{
					Fail(std::string("argument ") + std::to_string(NextArg) + " is " + KindName(Arg.Kind) +
					     " but %p takes a pointer");
				}
				// "0x", at most 16 digits and the terminator take 19 bytes, so neither buffer can
				// overflow.
				char Buffer[32];
				const int Len = std::snprintf(Buffer, sizeof(Buffer), "0x%llx",
				                              static_cast<unsigned long long>(reinterpret_cast<UPTRINT>(Arg.Pointer)));
				TCHAR Wide[32];
				for (int Index = 0; Index < Len; ++Index)
				{
					Wide[Index] = static_cast<TCHAR>(Buffer[Index]);
				}
				AppendPadded(Wide, Len, bLeft, Width);
			}

			void AppendAscii(const char* Text, int Len)
			{
				for (int Index = 0; Index < Len; ++Index)
				{
					// Going through unsigned char keeps a byte above 127 from being sign-extended
					// into a different character.
					Out.push_back(static_cast<TCHAR>(static_cast<unsigned char>(Text[Index])));
				}
			}

			void AppendPadded(const TCHAR* Text, int64 Len, bool bLeft, int64 Width)
			{
				// Width is a minimum and never cuts text. Width 5 with "abc" adds 2 spaces; the -1
				// for no width adds none.
				const int64 Pad = Width > Len ? Width - Len : 0;
				if (!bLeft)
				{
					Out.append(static_cast<size_t>(Pad), u' ');
				}
				Out.append(Text, static_cast<size_t>(Len));
				if (bLeft)
				{
					Out.append(static_cast<size_t>(Pad), u' ');
				}
			}

			const TCHAR* Fmt;
			const FArg* Args;
			int32 NumArgs;
			int32 NextArg = 0;
			// Refers to the caller's string, which must outlive the formatter.
			std::u16string& Out;
		};
	} // namespace

	std::u16string Format(const TCHAR* Fmt, const FArg* Args, int32 NumArgs)
	{
		std::u16string Out;
		FFormatter(Out, Fmt, Args, NumArgs).Run();
		return Out;
	}

	// Neither Fmt nor a string argument may point into Out, because Out is cleared before they are
	// read.
	void FormatInto(std::u16string& Out, const TCHAR* Fmt, const FArg* Args, int32 NumArgs)
	{
		FFormatter(Out, Fmt, Args, NumArgs).Run();
	}

	namespace
	{
		// Set when the thread's buffers are destroyed. The main thread's go when exit begins, before the
		// exit handlers and the static destructors run, and those may still log: such a late line gets a
		// buffer of its own from the heap.
		thread_local bool bLineBuffersGone = false;

		// Depth counts the buffers in use, always the first ones in the list. They are held by
		// pointer so that growth of the vector leaves the strings lent to outer scopes where they
		// are.
		struct FLineBufferStack
		{
			std::vector<std::unique_ptr<std::u16string>> Buffers;
			size_t Depth = 0;
			~FLineBufferStack() { bLineBuffersGone = true; }
		};
		thread_local FLineBufferStack GLineBuffers;
	} // namespace

	FScopedLineBuffer::FScopedLineBuffer()
	{
		if (bLineBuffersGone)
		{
			Buffer = new std::u16string();
			return;
		}
		FLineBufferStack& Stack = GLineBuffers;
		// The list grows only when nesting goes deeper than before on this thread. Two nested
		// scopes create two buffers; once both end, Depth is 0 and the next scope gets the first
		// buffer again, possibly with old text in it.
		if (Stack.Depth == Stack.Buffers.size())
		{
			Stack.Buffers.push_back(std::make_unique<std::u16string>());
			Stack.Buffers.back()->reserve(256);
		}
		Buffer = Stack.Buffers[Stack.Depth++].get();
	}

	FScopedLineBuffer::~FScopedLineBuffer()
	{
		if (bLineBuffersGone)
		{
			delete Buffer;
			return;
		}
		// Only the count drops; the string stays for reuse. Scopes must therefore end in reverse
		// order, on the thread that opened them.
		--GLineBuffers.Depth;
	}

	// Message is widened byte by byte and so should be ASCII. Fmt may be null.
	void FailFormat(const TCHAR* Fmt, const char* Message)
	{
		std::u16string Text = u"Printf format mismatch in \"";
		Text += Fmt ? Fmt : u"(null)";
		Text += u"\": ";
		for (const char* C = Message; *C; ++C)
		{
			Text.push_back(static_cast<TCHAR>(static_cast<unsigned char>(*C)));
		}
		FDebug::AssertFailed("Format string matches its arguments", __FILE__, __LINE__, Text.c_str());
	}
} // namespace HostPrintf
