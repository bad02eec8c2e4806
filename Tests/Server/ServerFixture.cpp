/*
 * Opens the library for each test with dlopen, steers it through environment variables and reads
 * back the files it writes. SetUp prepares the folder, the environment and the captured log before
 * it binds the exports, and a test may still pick another show until it calls Start. The log
 * callbacks append to one global under a mutex, and the tests search that global afterwards. The
 * schema builder lays out records that point into its own vectors, so it has to outlive their use.
 */
#include "ServerFixture.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <sstream>

FCapturedLog GCapturedLog;

namespace
{
	// Taken by the three capture callbacks, Reset and Contains. It is not recursive, so none of
	// them may call another.
	std::mutex GCaptureLock;

	// T is deduced from the field, so the symbol is cast to exactly the function type that field
	// declares. On failure Out is null and OutError names the export.
	template <typename T> bool Bind(void* Handle, const char* Name, T*& Out, std::string& OutError)
	{
		Out = reinterpret_cast<T*>(dlsym(Handle, Name));
		if (!Out)
		{
			OutError = std::string("missing export ") + Name;
		}
		return Out != nullptr;
	}
} // namespace

bool FServerLibrary::Load(std::string& OutError)
{
	// RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. RTLD_LOCAL
	// keeps the exports out of the global lookup, so they are reached through Handle.
	Handle = dlopen(VANTRIX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		OutError = dlerror();
		return false;
	}
	// The chain stops at the first missing export, so OutError names that one.
	return Bind(Handle, "pv_initialise", Initialise, OutError) && Bind(Handle, "pv_shutdown", Shutdown, OutError) &&
	       Bind(Handle, "pv_registerLoggingFunc", RegisterLogging, OutError) &&
	       Bind(Handle, "pv_registerErrorLoggingFunc", RegisterErrorLogging, OutError) &&
	       Bind(Handle, "pv_registerVerboseLoggingFunc", RegisterVerboseLogging, OutError) &&
	       Bind(Handle, "pv_unregisterLoggingFunc", UnregisterLogging, OutError) &&
	       Bind(Handle, "pv_unregisterErrorLoggingFunc", UnregisterErrorLogging, OutError) &&
	       Bind(Handle, "pv_unregisterVerboseLoggingFunc", UnregisterVerboseLogging, OutError) &&
	       Bind(Handle, "pv_setSchema", SetSchema, OutError) && Bind(Handle, "pv_saveSchema", SaveSchema, OutError) &&
	       Bind(Handle, "pv_loadSchema", LoadSchema, OutError) && Bind(Handle, "pv_getStreams", GetStreams, OutError) &&
	       Bind(Handle, "pv_sendFrame", SendFrame, OutError) && Bind(Handle, "pv_setFollower", SetFollower, OutError) &&
	       Bind(Handle, "pv_beginFollowerFrame", BeginFollowerFrame, OutError) &&
	       Bind(Handle, "pv_awaitFrameData", AwaitFrameData, OutError) &&
	       Bind(Handle, "pv_getFrameParameters", GetFrameParameters, OutError) &&
	       Bind(Handle, "pv_getFrameCamera", GetFrameCamera, OutError) &&
	       Bind(Handle, "pv_logToVantrix", LogToVantrix, OutError) &&
	       Bind(Handle, "pv_sendProfilingData", SendProfilingData, OutError) &&
	       Bind(Handle, "pv_setNewStatusMessage", SetNewStatusMessage, OutError);
}

void FServerLibrary::Unload()
{
	// A null Handle makes a second call do nothing. A test may unload by itself, and TearDown then
	// comes here again.
	if (Handle)
	{
		Shutdown();
		// Nothing tracks which callback a test registered where, so all nine pairs are
		// unregistered, including pairs that were never registered. This must come before dlclose,
		// while the function pointers are still valid.
		for (auto Unregister : {UnregisterLogging, UnregisterErrorLogging, UnregisterVerboseLogging})
		{
			for (PvLogCallback Callback : {&CaptureInfo, &CaptureError, &CaptureVerbose})
			{
				Unregister(Callback);
			}
		}
		dlclose(Handle);
		Handle = nullptr;
	}
}

void FCapturedLog::Reset()
{
	std::lock_guard<std::mutex> Lock(GCaptureLock);
	GCapturedLog = FCapturedLog();
}

// Lines is taken by reference and read under the lock, so a vector of GCapturedLog can be passed
// directly. The match is a case-sensitive substring; an empty list gives false.
bool FCapturedLog::Contains(const std::vector<std::string>& Lines, const std::string& Part)
{
	std::lock_guard<std::mutex> Lock(GCaptureLock);
	for (const std::string& Line : Lines)
	{
		if (Line.find(Part) != std::string::npos)
		{
			return true;
		}
	}
	return false;
}

void CaptureInfo(const char* Text)
{
	// The text is copied into a string, so the pointer need only be valid during the call.
	std::lock_guard<std::mutex> Lock(GCaptureLock);
	GCapturedLog.Info.push_back(Text);
}

void CaptureError(const char* Text)
{
	std::lock_guard<std::mutex> Lock(GCaptureLock);
	GCapturedLog.Error.push_back(Text);
}

void CaptureVerbose(const char* Text)
{
	std::lock_guard<std::mutex> Lock(GCaptureLock);
	GCapturedLog.Verbose.push_back(Text);
}

void ServerTest::SetUp()
{
	// The output folder is only named here, not created; one test checks that it does not exist
	// before pv_initialise.
	Folder = Temp.Path().string();
	OutputDir = Folder + "/out";
	setenv("PIVORA_OUTPUT", OutputDir.c_str(), 1);
	// Values inherited from the shell that runs the tests would otherwise reach the library.
	unsetenv("PIVORA_STORE");
	unsetenv("PIVORA_IMAGE_EVERY");
	UseShow(VANTRIX_EXAMPLE_SHOW, "controller");
	FCapturedLog::Reset();
	std::string Error;
	ASSERT_TRUE(Lib.Load(Error)) << Error;
}

void ServerTest::TearDown()
{
	Lib.Unload();
}

void ServerTest::UseShow(const std::string& ShowPath, const std::string& Node)
{
	setenv("PIVORA_SHOW", ShowPath.c_str(), 1);
	// An empty node removes the variable instead of setting it to an empty text, which also clears
	// the node chosen by an earlier call.
	if (Node.empty())
	{
		unsetenv("PIVORA_NODE");
	}
	else
	{
		setenv("PIVORA_NODE", Node.c_str(), 1);
	}
}

std::string ServerTest::WriteShow(const std::string& Name, const std::string& Json)
{
	return Temp.WriteFile(Name, Json).string();
}

void ServerTest::Start()
{
	// A failed ASSERT leaves only this helper; the calling test goes on.
	ASSERT_EQ(Lib.Initialise(1, 23), PvError::Success);
}

std::string ServerTest::OutputFile(const char* Name) const
{
	return OutputDir + "/" + Name;
}

std::string ServerTest::ReadOutput(const char* Name) const
{
	std::string Text;
	VantrixServer::ReadTextFile(OutputFile(Name), Text);
	return Text;
}

VantrixServer::FJson ServerTest::ReadSummary() const
{
	VantrixServer::FJson Summary;
	std::string Error;
	EXPECT_TRUE(VantrixServer::ParseJson(ReadOutput("summary.json"), Summary, Error)) << Error;
	return Summary;
}

std::string ServerTest::ExampleProject()
{
	return (std::filesystem::path(VANTRIX_EXAMPLE_SHOW).parent_path() / "ExampleProject" / "Example.uproject").string();
}

// The records hold pointers into the members, so the arguments are moved in first and the loops
// use the members. A copy of the builder would still point into the arrays of its source.
FSchemaBuilder::FSchemaBuilder(std::vector<const char*> InChannels, std::vector<FScene> InScenes)
    : Channels(std::move(InChannels)), Scenes(std::move(InScenes))
{
	for (FScene& Scene : Scenes)
	{
		std::vector<PvParameter> Parameters;
		for (FParameter& Parameter : Scene.Parameters)
		{
			PvParameter Record{};
			Record.group = Parameter.Group;
			Record.displayName = Parameter.Key;
			Record.key = Parameter.Key;
			Record.min = -1.0f;
			Record.max = 1.0f;
			Record.step = 0.001f;
			Record.defaultValue = Parameter.Default;
			Record.nOptions = uint32_t(Parameter.Options.size());
			Record.options = Parameter.Options.empty() ? nullptr : Parameter.Options.data();
			Record.dmxOffset = -1;
			Record.dmxType = 2;
			Parameters.push_back(Record);
		}
		// Pushed for a scene without parameters too, so that index i means the same scene in
		// Scenes and ParameterArrays.
		ParameterArrays.push_back(std::move(Parameters));
	}
	for (size_t i = 0; i < Scenes.size(); ++i)
	{
		PvScene Record{};
		Record.name = Scenes[i].Name;
		Record.nParameters = uint32_t(ParameterArrays[i].size());
		Record.parameters = ParameterArrays[i].empty() ? nullptr : ParameterArrays[i].data();
		SceneRecords.push_back(Record);
	}
	// Taken after the last push_back, because SceneRecords may move its elements while it grows.
	// An empty array is given as count 0 with a null pointer.
	Schema.nChannels = uint32_t(Channels.size());
	Schema.channels = Channels.empty() ? nullptr : Channels.data();
	Schema.scenes.nScenes = uint32_t(SceneRecords.size());
	Schema.scenes.scenes = SceneRecords.empty() ? nullptr : SceneRecords.data();
}

FSchemaBuilder MakeExampleSchema()
{
	// Tests rely on the order and the counts: Arena is scene 0 with five parameters (20 bytes of
	// floats), Lobby is scene 1 with two. Show is the one entry that replaces the default group
	// with null.
	return FSchemaBuilder({"Main", "Side"}, {{"Arena",
	                                          {{"Speed", 0.5f, {}},
	                                           {"Offset_x", 0.0f, {}},
	                                           {"Offset_y", 0.0f, {}},
	                                           {"Offset_z", 0.75f, {}},
	                                           {"Show", 1.0f, {"Off", "On"}, nullptr}}},
	                                         {"Lobby", {{"brightness", 0.2f, {}}, {"Unanimated", -0.5f, {}}}}});
}

// Splits at each dot, so "profiling.Frame Time.count" takes three lookups. Spaces are kept, but a
// key that itself holds a dot cannot be reached.
double SummaryNumber(const VantrixServer::FJson& Summary, const std::string& Path)
{
	const VantrixServer::FJson* Value = &Summary;
	std::stringstream Parts(Path);
	std::string Part;
	while (std::getline(Parts, Part, '.'))
	{
		Value = Value->Find(Part);
		if (!Value)
		{
			// NaN equals nothing, so a comparison with an absent field fails instead of passing as
			// 0.
			return std::numeric_limits<double>::quiet_NaN();
		}
	}
	return Value->IsNumber() ? Value->AsNumber() : std::numeric_limits<double>::quiet_NaN();
}
