// Forwarding engine log lines to the streaming library.
//
// Most lines are short and plain ASCII. For them the device finds the end of the line and converts it
// in one pass, sixteen characters at a time where the compiler offers SSE2, into a buffer on its own
// stack: nothing is allocated and nothing is shared between the threads that may log. Any other line
// goes through the library text conversion, on the stack when it is short, on the heap otherwise.

#include "PivoraLogOutputDevice.h"

#include "PVUCHelpers.h"
#include "PivoraLink.h"

#include "Misc/OutputDeviceRedirector.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define PIVORA_LOG_SSE2 1
#else
#define PIVORA_LOG_SSE2 0
#endif

namespace
{
	// Lines shorter than this are converted without a heap allocation.
	constexpr int32 StackBufferSize = 128;

	// True for a character that ends the ASCII run: the terminator, or a unit of 0x80 or above.
	bool EndsAsciiRun(TCHAR Unit)
	{
		return uint16(Unit - 1) >= 0x7F;
	}

#if PIVORA_LOG_SSE2
	constexpr uintptr_t PageSize = 4096;
	constexpr int32 UnitsPerBlock = 16;

	// A block of units is read at once only where all its bytes lie in one memory page, which is then
	// readable as a whole: a block may run past the terminator into memory that is not the text's. The
	// sanitizers would report those bytes, which are read but never used.
	bool BlockStaysInPage(const TCHAR* Block)
	{
		return (reinterpret_cast<uintptr_t>(Block) & (PageSize - 1)) <= PageSize - UnitsPerBlock * sizeof(TCHAR);
	}

	// Two bits per unit of the eight in Units, set where the unit belongs to the ASCII run.
	uint32 InAsciiRun(__m128i Units)
	{
		// Unit - 1 above 0x7E, unsigned, marks the units that end the run.
		const __m128i Beyond = _mm_subs_epu16(_mm_sub_epi16(Units, _mm_set1_epi16(1)), _mm_set1_epi16(0x7E));
		return uint32(_mm_movemask_epi8(_mm_cmpeq_epi16(Beyond, _mm_setzero_si128())));
	}
#endif

	// Copies the leading run of 7-bit ASCII characters of Text into Out, at most MaxUnits of them, and
	// answers their number; Text[answer] is then the terminator, the first other character or, when
	// the answer is MaxUnits, whatever follows. Out is not terminated.
#if PIVORA_LOG_SSE2
	__attribute__((no_sanitize("address", "thread")))
#endif
	int32
	CopyAsciiRun(const TCHAR* Text, ANSICHAR* Out, int32 MaxUnits)
	{
		int32 Copied = 0;
#if PIVORA_LOG_SSE2
		while (Copied + UnitsPerBlock <= MaxUnits && BlockStaysInPage(Text + Copied))
		{
			const __m128i* Block = reinterpret_cast<const __m128i*>(Text + Copied);
			const __m128i Low = _mm_loadu_si128(Block);
			const __m128i High = _mm_loadu_si128(Block + 1);
			_mm_storeu_si128(reinterpret_cast<__m128i*>(Out + Copied), _mm_packus_epi16(Low, High));
			const uint32 InRun = InAsciiRun(Low) | (InAsciiRun(High) << 16);
			if (InRun != 0xFFFFFFFFu)
			{
				return Copied + int32(__builtin_ctz(~InRun)) / int32(sizeof(TCHAR));
			}
			Copied += UnitsPerBlock;
		}
#endif
		for (; Copied < MaxUnits && !EndsAsciiRun(Text[Copied]); ++Copied)
		{
			Out[Copied] = ANSICHAR(Text[Copied]);
		}
		return Copied;
	}
} // namespace

FPivoraLogOutputDevice::FPivoraLogOutputDevice()
{
	check(GLog != nullptr);
	GLog->AddOutputDevice(this);
}

FPivoraLogOutputDevice::~FPivoraLogOutputDevice()
{
	if (GLog != nullptr)
	{
		GLog->RemoveOutputDevice(this);
	}
}

void FPivoraLogOutputDevice::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
	// The link lives as long as the process; whether it is available is asked of it for every line.
	static const PivoraLink& Link = PivoraLink::instance();
	if (!Link.isBound())
	{
		return;
	}

	ANSICHAR StackBuffer[StackBufferSize];
	const int32 Ascii = CopyAsciiRun(Text, StackBuffer, StackBufferSize - 1);
	ANSICHAR* HeapBuffer = nullptr;
	if (Text[Ascii] == 0)
	{
		StackBuffer[Ascii] = 0;
	}
	else
	{
		const int32 Length = Ascii + FCString::Strlen(Text + Ascii);
		if (Length < StackBufferSize)
		{
			PVUCHelpers::ToLibraryText(Text + Ascii, Length - Ascii, StackBuffer + Ascii);
		}
		else
		{
			HeapBuffer = new ANSICHAR[Length + 1];
			PVUCHelpers::ToLibraryText(Text, Length, HeapBuffer);
		}
	}

	Link.logToVantrix(HeapBuffer != nullptr ? HeapBuffer : StackBuffer);
	Link.logToVantrix("\n");
	delete[] HeapBuffer;
}
