// Writes the seed inputs of the harnesses whose input is something the plugin receives rather than a
// file of the project: the schema and stream list buffers exactly as the stand-in library fills them
// (as buffer images), and cluster payloads as the controller serialises them (as their UTF-16
// little-endian characters on the wire).
//
//   pivora-fuzz-seeds SEEDS_FOLDER
//
// writes SEEDS_FOLDER/SchemaBuffer/*, SEEDS_FOLDER/StreamList/* and SEEDS_FOLDER/ClusterPayload/*.
// The library runs on the demo show with its output and schema store in a temporary folder.

#include "BufferImage.h"
#include "PivoraRecords.h"
#include "SyncFrameData.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	namespace fs = std::filesystem;

	template <typename FunctionType> FunctionType* Find(void* Library, const char* Name)
	{
		void* Address = dlsym(Library, Name);
		if (!Address)
		{
			fprintf(stderr, "pivora-fuzz-seeds: the library has no %s\n", Name);
			exit(1);
		}
		return reinterpret_cast<FunctionType*>(Address);
	}

	void Write(const fs::path& File, const uint8_t* Bytes, size_t Size)
	{
		fs::create_directories(File.parent_path());
		std::ofstream Out(File, std::ios::binary);
		Out.write(reinterpret_cast<const char*>(Bytes), std::streamsize(Size));
		if (!Out)
		{
			fprintf(stderr, "pivora-fuzz-seeds: cannot write %s\n", File.c_str());
			exit(1);
		}
		printf("%s: %zu bytes\n", File.c_str(), Size);
	}

	// Asks through the size protocol, fills a buffer of exactly the size asked for and keeps its image
	// behind the Prefix bytes.
	template <typename FillType> std::vector<uint8_t> FilledImage(FillType Fill, const std::vector<uint8_t>& Prefix)
	{
		uint32_t Size = 0;
		Fill(nullptr, &Size);
		TArray<uint8> Buffer;
		Buffer.SetNumZeroed(int32(Size));
		if (Fill(Buffer.GetData(), &Size) != PvError::Success)
		{
			fprintf(stderr, "pivora-fuzz-seeds: the library did not fill the buffer\n");
			exit(1);
		}
		TArray<uint8> Image;
		PivoraFuzz::MakeImage(Buffer.GetData(), size_t(Buffer.Num()), Image);
		std::vector<uint8_t> Result = Prefix;
		Result.insert(Result.end(), Image.GetData(), Image.GetData() + Image.Num());
		return Result;
	}

	std::vector<uint8_t> LittleEndian(uint32_t Value)
	{
		return {uint8_t(Value), uint8_t(Value >> 8), uint8_t(Value >> 16), uint8_t(Value >> 24)};
	}

	void WritePayload(const fs::path& File, bool bReceiving, const PvFrameInfo& Frame)
	{
		FPivoraSyncFrameData Controller;
		Controller.bReceiving = bReceiving;
		Controller.FrameInfo = Frame;
		const FString Text = Controller.SerializeToString();
		std::vector<uint8_t> Bytes;
		for (const TCHAR Char : Text)
		{
			Bytes.push_back(uint8_t(uint16_t(Char)));
			Bytes.push_back(uint8_t(uint16_t(Char) >> 8));
		}
		Write(File, Bytes.data(), Bytes.size());
	}
} // namespace

int main(int Argc, char** Argv)
{
	if (Argc != 2)
	{
		fprintf(stderr, "usage: pivora-fuzz-seeds SEEDS_FOLDER\n");
		return 2;
	}
	const fs::path Seeds = Argv[1];
	char Template[] = "/tmp/pivora-fuzz-seeds-XXXXXX";
	const fs::path Temp = mkdtemp(Template);
	setenv("PIVORA_SHOW", PIVORA_DEMO_SHOW, 1);
	setenv("PIVORA_OUTPUT", (Temp / "output").c_str(), 1);
	setenv("PIVORA_STORE", (Temp / "store").c_str(), 1);

	void* Library = dlopen(PIVORA_SERVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
	if (!Library)
	{
		fprintf(stderr, "pivora-fuzz-seeds: %s\n", dlerror());
		return 1;
	}
	auto* Initialise = Find<PvFunction::Initialise>(Library, "pv_initialise");
	auto* Shutdown = Find<PvFunction::Shutdown>(Library, "pv_shutdown");
	auto* SaveSchema = Find<PvFunction::SaveSchema>(Library, "pv_saveSchema");
	auto* LoadSchema = Find<PvFunction::LoadSchema>(Library, "pv_loadSchema");
	auto* GetStreams = Find<PvFunction::GetStreams>(Library, "pv_getStreams");
	if (Initialise(1, 23) != PvError::Success)
	{
		fprintf(stderr, "pivora-fuzz-seeds: the library did not initialise\n");
		return 1;
	}

	// A schema with every kind of field: channels, scenes with and without parameters, options, and a
	// parameter without group text.
	const char* Channels[] = {"MainCam", "SideCam"};
	const char* Seasons[] = {"Spring", "Summer", "Autumn", "Winter"};
	PvParameter Parameters[] = {
	    {"Motion", "Speed", "Speed", 0.0f, 10.0f, 0.001f, 1.0f, 0, nullptr, -1, 2},
	    {"Look", "Tint", "Tint_r", 0.0f, 1.0f, 0.01f, 0.5f, 0, nullptr, 4, 1},
	    {nullptr, "Season", "Season", 0.0f, 3.0f, 1.0f, 0.0f, 4, Seasons, -1, 0},
	};
	PvScene Scenes[] = {{"Main", 3, Parameters, 0}, {"Empty", 0, nullptr, 0}};
	const struct
	{
		const char* Name;
		PvSchema Schema;
	} Schemas[] = {
	    {"full", {2, Channels, {2, Scenes}}},
	    {"one-scene", {0, nullptr, {1, Scenes + 1}}},
	};
	for (const auto& Entry : Schemas)
	{
		const std::string Project = (Temp / "Projects" / Entry.Name / "Project.uproject").string();
		if (SaveSchema(Project.c_str(), &Entry.Schema) != PvError::Success)
		{
			fprintf(stderr, "pivora-fuzz-seeds: the library did not save the schema\n");
			return 1;
		}
		const std::vector<uint8_t> Image =
		    FilledImage([&](uint8* Buffer, uint32_t* Size)
		                { return LoadSchema(Project.c_str(), reinterpret_cast<PvSchema*>(Buffer), Size); },
		                {});
		Write(Seeds / "SchemaBuffer" / (std::string(Entry.Name) + ".bin"), Image.data(), Image.size());
	}

	// The stream list of the show's first node, answered with the size it filled and with a larger one.
	uint32_t Needed = 0;
	GetStreams(nullptr, &Needed);
	for (const uint32_t Answered : {Needed, Needed + 64})
	{
		const std::vector<uint8_t> Image = FilledImage(
		    [&](uint8* Buffer, uint32_t* Size) { return GetStreams(reinterpret_cast<PvStreamList*>(Buffer), Size); },
		    LittleEndian(Answered));
		Write(Seeds / "StreamList" / (Answered == Needed ? "demo-node.bin" : "demo-node-larger-size.bin"), Image.data(),
		      Image.size());
	}
	Shutdown();
	dlclose(Library);

	PvFrameInfo Frame{};
	Frame.tTracked = 12.5;
	Frame.tTimecode = 36012.5;
	Frame.frameRateNumerator = 30;
	Frame.frameRateDenominator = 1;
	Frame.sceneIndex = 1;
	WritePayload(Seeds / "ClusterPayload" / "receiving.bin", true, Frame);
	WritePayload(Seeds / "ClusterPayload" / "not-receiving.bin", false, PvFrameInfo{});

	fs::remove_all(Temp);
	return 0;
}
