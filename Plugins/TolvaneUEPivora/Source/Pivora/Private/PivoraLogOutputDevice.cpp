// Forwarding engine log lines to the streaming library.

#include "PivoraLogOutputDevice.h"

#include "PVUCHelpers.h"
#include "PivoraLink.h"

#include "Misc/OutputDeviceRedirector.h"

namespace
{
	// Lines shorter than this are converted without a heap allocation.
	constexpr int32 StackBufferSize = 128;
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
	if (!PivoraLink::isAvailable())
	{
		return;
	}

	const int32 Length = FCString::Strlen(Text);
	ANSICHAR StackBuffer[StackBufferSize];
	ANSICHAR* HeapBuffer = Length < StackBufferSize ? nullptr : new ANSICHAR[Length + 1];
	ANSICHAR* Converted = HeapBuffer != nullptr ? HeapBuffer : StackBuffer;
	PVUCHelpers::ToLibraryText(Text, Length, Converted);

	const PivoraLink& Link = PivoraLink::instance();
	Link.logToVantrix(Converted);
	Link.logToVantrix("\n");

	delete[] HeapBuffer;
}
