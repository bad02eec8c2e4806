// A double of the streaming library for tests. It exports the library's 21 functions (a build with
// PIVORA_DOUBLE_WITHOUT_LOG_TO_VANTRIX or PIVORA_DOUBLE_WITHOUT_INITIALISE lacks that one) and is
// configured through the environment, read when the library is loaded:
//   PIVORA_DOUBLE_RECORD      file to which every call is appended as one line (nothing is recorded
//                             without it)
//   PIVORA_DOUBLE_INITIALISE  the result of pv_initialise (default 0)
//   PIVORA_DOUBLE_SAY         text that pv_initialise passes to the info, error and verbose callbacks
// A record line is the function name followed by its arguments, each after one space; text arguments
// have every byte outside printable ASCII and every backslash written as \xHH. Loading and unloading
// the library are recorded as "load" and "unload". pv_sendProfilingData records the count, then the entries as
// "name=value" (value in milliseconds, six decimals) separated by "|".
//
// A test may also hand the double its own pv_setSchema, pv_saveSchema, pv_loadSchema,
// pv_awaitFrameData, pv_getFrameParameters, pv_getStreams, pv_sendFrame and pv_getFrameCamera
// through the exported PivoraSteer (LibraryDoubleSteering.h); each answers as below while it has no
// handler.

#include "LibraryDoubleSteering.h"
#include "RecordedText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#define PIVORA_DOUBLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
	// Plain arrays: they must stay valid while the library is being unloaded.
	std::mutex RecordMutex;
	char RecordPath[4096] = {};
	char SayText[1024] = {};
	bool bSay = false;
	int32_t InitialiseResult = 0;
	PvLogCallback InfoCallback = nullptr;
	PvLogCallback ErrorCallback = nullptr;
	PvLogCallback VerboseCallback = nullptr;

	std::mutex HandlersMutex;
	FPivoraSteerHandlers Handlers;

	FPivoraSteerHandlers CurrentHandlers()
	{
		std::lock_guard<std::mutex> Lock(HandlersMutex);
		return Handlers;
	}

	std::string Escape(const char* Text)
	{
		if (Text == nullptr)
		{
			return "(null)";
		}
		return PivoraTest::EscapeRecordedText(Text);
	}

	bool IsRecording()
	{
		return RecordPath[0] != 0;
	}

	// Appends one line to the record when recording; the line is only built then.
	template <typename LineBuilder> void Record(LineBuilder&& BuildLine)
	{
		if (!IsRecording())
		{
			return;
		}
		const std::string Line = BuildLine();
		std::lock_guard<std::mutex> Lock(RecordMutex);
		if (FILE* File = std::fopen(RecordPath, "a"))
		{
			std::fputs(Line.c_str(), File);
			std::fputc('\n', File);
			std::fclose(File);
		}
	}

	void Record(const char* Line)
	{
		Record([Line] { return std::string(Line); });
	}

	__attribute__((constructor)) void OnLoad()
	{
		if (const char* Path = std::getenv("PIVORA_DOUBLE_RECORD"))
		{
			std::snprintf(RecordPath, sizeof(RecordPath), "%s", Path);
		}
		if (const char* Result = std::getenv("PIVORA_DOUBLE_INITIALISE"))
		{
			InitialiseResult = std::atoi(Result);
		}
		if (const char* Text = std::getenv("PIVORA_DOUBLE_SAY"))
		{
			std::snprintf(SayText, sizeof(SayText), "%s", Text);
			bSay = true;
		}
		Record("load");
	}

	__attribute__((destructor)) void OnUnload()
	{
		Record("unload");
	}
} // namespace

PIVORA_DOUBLE_EXPORT void PivoraSteer(const FPivoraSteerHandlers* NewHandlers)
{
	std::lock_guard<std::mutex> Lock(HandlersMutex);
	Handlers = NewHandlers ? *NewHandlers : FPivoraSteerHandlers();
}

#ifndef PIVORA_DOUBLE_WITHOUT_INITIALISE
PIVORA_DOUBLE_EXPORT PvError pv_initialise(int32_t Major, int32_t Minor)
{
	Record([&] { return "pv_initialise " + std::to_string(Major) + " " + std::to_string(Minor); });
	if (bSay)
	{
		const std::string Info = std::string("info ") + SayText;
		const std::string Error = std::string("error ") + SayText;
		const std::string Verbose = std::string("verbose ") + SayText;
		if (InfoCallback != nullptr)
		{
			InfoCallback(Info.c_str());
		}
		if (ErrorCallback != nullptr)
		{
			ErrorCallback(Error.c_str());
		}
		if (VerboseCallback != nullptr)
		{
			VerboseCallback(Verbose.c_str());
		}
	}
	return static_cast<PvError>(InitialiseResult);
}
#endif

PIVORA_DOUBLE_EXPORT void pv_shutdown()
{
	Record("pv_shutdown");
}

PIVORA_DOUBLE_EXPORT void pv_registerLoggingFunc(PvLogCallback Callback)
{
	Record("pv_registerLoggingFunc");
	InfoCallback = Callback;
}

PIVORA_DOUBLE_EXPORT void pv_registerErrorLoggingFunc(PvLogCallback Callback)
{
	Record("pv_registerErrorLoggingFunc");
	ErrorCallback = Callback;
}

PIVORA_DOUBLE_EXPORT void pv_registerVerboseLoggingFunc(PvLogCallback Callback)
{
	Record("pv_registerVerboseLoggingFunc");
	VerboseCallback = Callback;
}

PIVORA_DOUBLE_EXPORT void pv_unregisterLoggingFunc(PvLogCallback Callback)
{
	Record("pv_unregisterLoggingFunc");
	InfoCallback = nullptr;
}

PIVORA_DOUBLE_EXPORT void pv_unregisterErrorLoggingFunc(PvLogCallback Callback)
{
	Record("pv_unregisterErrorLoggingFunc");
	ErrorCallback = nullptr;
}

PIVORA_DOUBLE_EXPORT void pv_unregisterVerboseLoggingFunc(PvLogCallback Callback)
{
	Record("pv_unregisterVerboseLoggingFunc");
	VerboseCallback = nullptr;
}

PIVORA_DOUBLE_EXPORT PvError pv_setSchema(const PvSchema* Schema)
{
	Record("pv_setSchema");
	const FPivoraSteerHandlers Now = CurrentHandlers();
	return Now.SetSchema ? Now.SetSchema(Schema) : PvError::Success;
}

PIVORA_DOUBLE_EXPORT PvError pv_saveSchema(const char* ProjectPath, const PvSchema* Schema)
{
	Record([&] { return "pv_saveSchema " + Escape(ProjectPath); });
	const FPivoraSteerHandlers Now = CurrentHandlers();
	return Now.SaveSchema ? Now.SaveSchema(ProjectPath, Schema) : PvError::Success;
}

// Without a handler no schema is stored: a failure the caller reports with its number.
PIVORA_DOUBLE_EXPORT PvError pv_loadSchema(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size)
{
	Record([&] { return "pv_loadSchema " + Escape(ProjectPath); });
	const FPivoraSteerHandlers Now = CurrentHandlers();
	return Now.LoadSchema ? Now.LoadSchema(ProjectPath, Buffer, Size) : static_cast<PvError>(1);
}

// No streams: an empty list.
PIVORA_DOUBLE_EXPORT PvError pv_getStreams(PvStreamList* Buffer, uint32_t* Size)
{
	Record("pv_getStreams");
	const FPivoraSteerHandlers Now = CurrentHandlers();
	if (Now.GetStreams)
	{
		return Now.GetStreams(Buffer, Size);
	}
	if (Size != nullptr)
	{
		*Size = 0;
	}
	return PvError::Success;
}

PIVORA_DOUBLE_EXPORT PvError pv_sendFrame(uint64_t StreamHandle, int32_t FrameType, const PvFrameTexture* Texture,
                                          const PvCameraResponse* Camera)
{
	Record([&] { return "pv_sendFrame " + std::to_string(StreamHandle) + " " + std::to_string(FrameType); });
	const FPivoraSteerHandlers Now = CurrentHandlers();
	return Now.SendFrame ? Now.SendFrame(StreamHandle, FrameType, Texture, Camera) : static_cast<PvError>(1);
}

PIVORA_DOUBLE_EXPORT void pv_setFollower(int32_t bFollower)
{
	Record([&] { return "pv_setFollower " + std::to_string(bFollower); });
}

PIVORA_DOUBLE_EXPORT void pv_beginFollowerFrame(double TrackedTime)
{
	Record([&] { return "pv_beginFollowerFrame " + std::to_string(TrackedTime); });
}

PIVORA_DOUBLE_EXPORT PvError pv_awaitFrameData(int32_t TimeoutMs, PvFrameInfo* Frame)
{
	Record([&] { return "pv_awaitFrameData " + std::to_string(TimeoutMs); });
	const FPivoraSteerHandlers Now = CurrentHandlers();
	return Now.AwaitFrameData ? Now.AwaitFrameData(TimeoutMs, Frame) : PvError::NotRequested;
}

PIVORA_DOUBLE_EXPORT PvError pv_getFrameParameters(uint64_t SceneKey, float* Values, uint64_t ByteSize)
{
	Record([&] { return "pv_getFrameParameters " + std::to_string(SceneKey) + " " + std::to_string(ByteSize); });
	const FPivoraSteerHandlers Now = CurrentHandlers();
	return Now.GetFrameParameters ? Now.GetFrameParameters(SceneKey, Values, ByteSize) : static_cast<PvError>(1);
}

PIVORA_DOUBLE_EXPORT PvError pv_getFrameCamera(uint64_t StreamHandle, PvCameraInfo* Camera)
{
	Record([&] { return "pv_getFrameCamera " + std::to_string(StreamHandle); });
	const FPivoraSteerHandlers Now = CurrentHandlers();
	return Now.GetFrameCamera ? Now.GetFrameCamera(StreamHandle, Camera) : static_cast<PvError>(1);
}

#ifndef PIVORA_DOUBLE_WITHOUT_LOG_TO_VANTRIX
PIVORA_DOUBLE_EXPORT void pv_logToVantrix(const char* Text)
{
	Record([&] { return "pv_logToVantrix " + Escape(Text); });
}
#endif

PIVORA_DOUBLE_EXPORT void pv_sendProfilingData(const PvProfilingEntry* Entries, int32_t Count)
{
	Record(
	    [&]
	    {
		    std::string Line = "pv_sendProfilingData " + std::to_string(Count);
		    for (int32_t Index = 0; Index < Count; ++Index)
		    {
			    char Value[64];
			    std::snprintf(Value, sizeof(Value), "%.6f", Entries[Index].value);
			    Line += (Index == 0 ? " " : "|") + Escape(Entries[Index].name) + "=" + Value;
		    }
		    return Line;
	    });
}

PIVORA_DOUBLE_EXPORT void pv_setNewStatusMessage(const char* Text)
{
	Record([&] { return "pv_setNewStatusMessage " + Escape(Text); });
}
