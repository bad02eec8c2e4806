// Loads the stand-in library by path for each test, with its own output folder and the example show.

#pragma once

#include "PivoraRecords.h"
#include "ServerJson.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The 21 functions of one loaded copy of the library.
struct FServerLibrary
{
	void* Handle = nullptr;
	PvFunction::Initialise* Initialise = nullptr;
	PvFunction::Shutdown* Shutdown = nullptr;
	PvFunction::RegisterLogging* RegisterLogging = nullptr;
	PvFunction::RegisterLogging* RegisterErrorLogging = nullptr;
	PvFunction::RegisterLogging* RegisterVerboseLogging = nullptr;
	PvFunction::UnregisterLogging* UnregisterLogging = nullptr;
	PvFunction::UnregisterLogging* UnregisterErrorLogging = nullptr;
	PvFunction::UnregisterLogging* UnregisterVerboseLogging = nullptr;
	PvFunction::SetSchema* SetSchema = nullptr;
	PvFunction::SaveSchema* SaveSchema = nullptr;
	PvFunction::LoadSchema* LoadSchema = nullptr;
	PvFunction::GetStreams* GetStreams = nullptr;
	PvFunction::SendFrame* SendFrame = nullptr;
	PvFunction::SetFollower* SetFollower = nullptr;
	PvFunction::BeginFollowerFrame* BeginFollowerFrame = nullptr;
	PvFunction::AwaitFrameData* AwaitFrameData = nullptr;
	PvFunction::GetFrameParameters* GetFrameParameters = nullptr;
	PvFunction::GetFrameCamera* GetFrameCamera = nullptr;
	PvFunction::LogToVantrix* LogToVantrix = nullptr;
	PvFunction::SendProfilingData* SendProfilingData = nullptr;
	PvFunction::SetNewStatusMessage* SetNewStatusMessage = nullptr;

	// Opens the library and binds every function; false (with the reason) when one is missing.
	bool Load(std::string& OutError);
	void Unload();
};

// Lines the library delivered to the test's log callbacks.
struct FCapturedLog
{
	std::vector<std::string> Info;
	std::vector<std::string> Error;
	std::vector<std::string> Verbose;

	static void Reset();
	static bool Contains(const std::vector<std::string>& Lines, const std::string& Part);
};
extern FCapturedLog GCapturedLog;
void CaptureInfo(const char* Text);
void CaptureError(const char* Text);
void CaptureVerbose(const char* Text);

class ServerTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	// Configures the library for the next pv_initialise.
	void UseShow(const std::string& ShowPath, const std::string& Node);
	// Writes a show file into the test's folder and returns its path.
	std::string WriteShow(const std::string& Name, const std::string& Json);
	// pv_initialise(1, 23), expected to succeed.
	void Start();
	std::string OutputFile(const char* Name) const;
	std::string ReadOutput(const char* Name) const;
	VantrixServer::FJson ReadSummary() const;
	// The project path the example show names, as a caller would pass it.
	static std::string ExampleProject();

	FServerLibrary Lib;
	// The test's own folder, removed after TearDown.
	PivoraTest::FTempDirectory Temp;
	std::string Folder;
	std::string OutputDir;
};

// An owned schema in the record layout, built the way the editor builds one.
struct FSchemaBuilder
{
	struct FParameter
	{
		const char* Key;
		float Default;
		std::vector<const char*> Options;
		const char* Group = "Level";
	};
	struct FScene
	{
		const char* Name;
		std::vector<FParameter> Parameters;
	};

	FSchemaBuilder(std::vector<const char*> InChannels, std::vector<FScene> InScenes);
	const PvSchema* Get() const { return &Schema; }

	std::vector<const char*> Channels;
	std::vector<FScene> Scenes;
	std::vector<std::vector<PvParameter>> ParameterArrays;
	std::vector<PvScene> SceneRecords;
	PvSchema Schema{};
};

// The example show's Arena and Lobby scenes with the parameters its tracks animate (and one without).
FSchemaBuilder MakeExampleSchema();

// Reads a double from a summary field path such as "timings.runSeconds"; NaN when absent.
double SummaryNumber(const VantrixServer::FJson& Summary, const std::string& Path);
