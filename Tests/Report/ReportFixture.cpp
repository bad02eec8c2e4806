/*
 * Turns specs of nodes and streams into the folders a run leaves behind, so that the report code
 * can be tested without a run. TwoNodeRun gives the starting point, tests alter their copy of it,
 * and WriteNodes writes the files and answers the inputs for the join. Counts are derived from the
 * specs here, which keeps summary.json and frames.jsonl in step unless a test sets Served apart.
 */
#include "ReportFixture.h"

#include "ServerJson.h"
#include "ServerText.h"

using VantrixServer::FJson;

std::vector<FNodeSpec> ReportTest::TwoNodeRun()
{
	return {{"controller", false, {{"left", {0, 1, 2}}, {"right", {0, 1, 2}}}},
	        {"follower", true, {{"wall", {0, 1, 2}}}}};
}

// Ids must differ within a test: a second node of the same Id would overwrite the first one's
// files, and those it does not write would stay as they were.
std::vector<VantrixReport::FNodeInput> ReportTest::WriteNodes(const std::vector<FNodeSpec>& Nodes) const
{
	std::vector<VantrixReport::FNodeInput> Inputs;
	for (const FNodeSpec& Node : Nodes)
	{
		const std::filesystem::path Folder = Temp.Path() / Node.Id / "vantrix";
		std::filesystem::create_directories(Folder / "images");
		FJson Summary = FJson::MakeObject();
		Summary.Set("initialised", true);
		Summary.Set("node", Node.Id);
		Summary.Set("follower", Node.bFollower);
		FJson Streams = FJson::MakeObject();
		std::string Lines;
		for (const FStreamSpec& Stream : Node.Streams)
		{
			const int Sent = int(Stream.Frames.size());
			const int Served = Stream.Served < 0 ? Sent : Stream.Served;
			int Errors = 0;
			FJson ByCause = FJson::MakeObject();
			for (const auto& [Cause, Count] : Stream.PairingErrors)
			{
				ByCause.Set(Cause, Count);
				Errors += Count;
			}
			FJson Counts = FJson::MakeObject();
			Counts.Set("served", Served);
			Counts.Set("received", Sent);
			Counts.Set("read", Sent);
			Counts.Set("readErrors", 0);
			// With 3 served and frames 0 and 1 sent this is 1. Served must not be set below the
			// sent count, or it turns negative.
			Counts.Set("dropped", Served - Sent);
			Counts.Set("pairingErrors", Errors);
			Counts.Set("pairingErrorsByCause", std::move(ByCause));
			Counts.Set("fenceOrderErrors", 0);
			Streams.Set(Stream.Name, std::move(Counts));
			for (const int Frame : Stream.Frames)
			{
				FJson Send = FJson::MakeObject();
				Send.Set("stream", Stream.Name);
				Send.Set("tTracked", Frame / 30.0);
				Send.Set("frame", Frame);
				Lines += VantrixServer::WriteJsonLine(Send);
			}
			if (Stream.bSheet)
			{
				PivoraTest::WriteTextFile(Folder / "images" /
				                              (VantrixServer::ImageFileName(Stream.Name) + "-sheet.png"),
				                          "sheet of " + Stream.Name);
			}
		}
		Summary.Set("streams", std::move(Streams));
		if (Node.bSummary)
		{
			PivoraTest::WriteTextFile(Folder / "summary.json", VantrixServer::WriteJson(Summary));
		}
		// Written even without a summary, so a node can have sends and no counts.
		PivoraTest::WriteTextFile(Folder / "frames.jsonl", Lines);
		if (!Node.Memory.empty())
		{
			PivoraTest::WriteTextFile(Folder / "memory.jsonl", Node.Memory);
		}
		Inputs.push_back({Node.Id, Folder.string()});
	}
	return Inputs;
}
