// The schema store: saving, loading through the size protocol, scene keys and where files may go.

#include "ServerFixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>

namespace
{
	// Only the address Pointer itself is tested, against the half-open range from the start of
	// Buffer up to Size bytes. With Size 100, offset 99 passes and offset 100 fails. Where the
	// pointed-to text or array ends is not looked at, and null fails for a non-empty buffer.
	bool Inside(const void* Pointer, const std::vector<uint8_t>& Buffer, size_t Size)
	{
		const uint8_t* P = static_cast<const uint8_t*>(Pointer);
		return P >= Buffer.data() && P < Buffer.data() + Size;
	}

	// Loads the project's schema with the size protocol; returns the buffer, the record at its start.
	std::vector<uint8_t> LoadInto(FServerLibrary& Lib, const std::string& Project, uint32_t& OutSize)
	{
		// Zeroed so that the size used for the allocation can only come from the first call.
		OutSize = 0;
		// EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void. A
		// failure here is recorded and the function still runs on to its return.
		EXPECT_EQ(Lib.LoadSchema(Project.c_str(), nullptr, &OutSize), PvError::BufferTooSmall);
		std::vector<uint8_t> Buffer(OutSize);
		// OutSize works in both directions: it goes in as the capacity of the buffer and comes
		// back as the bytes used.
		EXPECT_EQ(Lib.LoadSchema(Project.c_str(), reinterpret_cast<PvSchema*>(Buffer.data()), &OutSize),
		          PvError::Success);
		// The loaded record holds pointers into this very allocation. Returning the vector hands
		// the allocation over, so they stay valid. A copy of the vector would hold a record that
		// still points into the old one.
		return Buffer;
	}

	// Copies the keys out as plain numbers in scene order, so the result outlives the buffer. That
	// lets the tests pass the temporary from LoadInto straight in.
	std::vector<uint64_t> KeysOf(const std::vector<uint8_t>& Buffer)
	{
		const PvSchema* Schema = reinterpret_cast<const PvSchema*>(Buffer.data());
		std::vector<uint64_t> Keys;
		for (uint32_t i = 0; i < Schema->scenes.nScenes; ++i)
		{
			Keys.push_back(uint64_t(Schema->scenes.scenes[i].key));
		}
		return Keys;
	}
} // namespace

TEST_F(ServerTest, LoadSchemaFollowsTheSizeProtocolAndGivesBackWhatWasSaved)
{
	Start();
	const std::string Project = Folder + "/Game/Game.uproject";
	uint32_t Size = 0;
	EXPECT_EQ(int32_t(Lib.LoadSchema(Project.c_str(), nullptr, &Size)), 5) << "nothing saved yet";

	// Kept as a named object because the loop at the end compares each loaded scene with it.
	const FSchemaBuilder Saved = MakeExampleSchema();
	ASSERT_EQ(Lib.SaveSchema(Project.c_str(), Saved.Get()), PvError::Success);

	// Clears what the earlier query may have left, so that Needed comes from this call alone.
	Size = 0;
	ASSERT_EQ(Lib.LoadSchema(Project.c_str(), nullptr, &Size), PvError::BufferTooSmall);
	const uint32_t Needed = Size;
	// The size covers more than the bare record, because the arrays and texts it points to travel
	// in the same block.
	ASSERT_GT(Needed, sizeof(PvSchema));

	// Too small by one byte: the size is given again and the buffer is not touched.
	std::vector<uint8_t> Buffer(Needed + 64, 0xCD);
	// Only the stated capacity is too small. The vector really has Needed + 64 bytes, so a stray
	// write would land on the 0xCD pattern, where the next check sees it, and not outside the
	// allocation.
	Size = Needed - 1;
	EXPECT_EQ(Lib.LoadSchema(Project.c_str(), reinterpret_cast<PvSchema*>(Buffer.data()), &Size),
	          PvError::BufferTooSmall);
	EXPECT_EQ(Size, Needed);
	EXPECT_TRUE(std::all_of(Buffer.begin(), Buffer.end(), [](uint8_t B) { return B == 0xCD; }));

	// Larger than needed: the size becomes the bytes used, nothing is written past them.
	Size = uint32_t(Buffer.size());
	ASSERT_EQ(Lib.LoadSchema(Project.c_str(), reinterpret_cast<PvSchema*>(Buffer.data()), &Size), PvError::Success);
	EXPECT_EQ(Size, Needed);
	// These are the 64 spare bytes behind the record; the pattern from the first fill must still
	// be there.
	EXPECT_TRUE(std::all_of(Buffer.begin() + Needed, Buffer.end(), [](uint8_t B) { return B == 0xCD; }));

	// Exactly the size: a deep copy that lies wholly inside the buffer.
	Buffer.assign(Needed, 0);
	// The zero fill has wiped the previous result, so everything read from here on was written by
	// this last load.
	Size = Needed;
	ASSERT_EQ(Lib.LoadSchema(Project.c_str(), reinterpret_cast<PvSchema*>(Buffer.data()), &Size), PvError::Success);
	const PvSchema* Loaded = reinterpret_cast<const PvSchema*>(Buffer.data());
	// Counts and pointers are checked with ASSERT before they are followed. A wrong value then
	// ends the test instead of making it read outside the buffer.
	ASSERT_EQ(Loaded->nChannels, 2u);
	ASSERT_TRUE(Inside(Loaded->channels, Buffer, Needed));
	EXPECT_STREQ(Loaded->channels[0], "Main");
	EXPECT_STREQ(Loaded->channels[1], "Side");
	ASSERT_EQ(Loaded->scenes.nScenes, 2u);
	ASSERT_TRUE(Inside(Loaded->scenes.scenes, Buffer, Needed));
	// Texts of odd length share the block with these arrays, so the alignment holds only if the
	// packing pads for it.
	EXPECT_EQ(reinterpret_cast<uintptr_t>(Loaded->channels) % 8, 0u) << "pointer arrays are 8-byte aligned";
	// The same index is used on both sides, so this also checks that scenes come back in the order
	// they were saved.
	for (uint32_t s = 0; s < 2; ++s)
	{
		const PvScene& Scene = Loaded->scenes.scenes[s];
		const FSchemaBuilder::FScene& Expected = Saved.Scenes[s];
		ASSERT_TRUE(Inside(Scene.name, Buffer, Needed));
		EXPECT_STREQ(Scene.name, Expected.Name);
		// The key is not compared with the builder's scene, because the store gives it out.
		// SceneKeysAreStableAcrossSavesAndRuns checks what it depends on.
		EXPECT_NE(uint64_t(Scene.key), 0u);
		// Equal counts keep p within both the loaded array and the original one.
		ASSERT_EQ(Scene.nParameters, Expected.Parameters.size());
		ASSERT_TRUE(Inside(Scene.parameters, Buffer, Needed));
		for (uint32_t p = 0; p < Scene.nParameters; ++p)
		{
			const PvParameter& Parameter = Scene.parameters[p];
			const PvParameter& Original = Saved.ParameterArrays[s][p];
			EXPECT_STREQ(Parameter.key, Original.key);
			EXPECT_STREQ(Parameter.displayName, Original.displayName);
			// A null group must come back as null and not as an empty text, which is why the two
			// cases are checked apart.
			if (Original.group)
			{
				EXPECT_STREQ(Parameter.group, Original.group);
			}
			else
			{
				EXPECT_EQ(static_cast<const char*>(Parameter.group), nullptr) << "a missing text stays missing";
			}
			// Compared without a tolerance: the numbers must come through saving and loading
			// unchanged.
			EXPECT_EQ(Parameter.min, Original.min);
			EXPECT_EQ(Parameter.max, Original.max);
			EXPECT_EQ(Parameter.step, Original.step);
			EXPECT_EQ(Parameter.defaultValue, Original.defaultValue);
			EXPECT_EQ(Parameter.dmxOffset, -1);
			EXPECT_EQ(Parameter.dmxType, 2);
			ASSERT_EQ(Parameter.nOptions, Original.nOptions);
			for (uint32_t o = 0; o < Parameter.nOptions; ++o)
			{
				ASSERT_TRUE(Inside(Parameter.options[o], Buffer, Needed));
				EXPECT_STREQ(Parameter.options[o], Original.options[o]);
			}
		}
	}
	EXPECT_NE(uint64_t(Loaded->scenes.scenes[0].key), uint64_t(Loaded->scenes.scenes[1].key));
}

// A key has to follow the project and the scene, and neither the scene's position nor the current
// run. The test changes one of these at a time and compares the keys as whole lists or scene by
// scene.
TEST_F(ServerTest, SceneKeysAreStableAcrossSavesAndRuns)
{
	Start();
	const std::string Project = Folder + "/Game/Game.uproject";
	// Both paths end in the same file name, so the keys can differ only if the folder counts as
	// well.
	const std::string Other = Folder + "/Other/Game.uproject";
	// The temporary builder lives until the end of the full expression, so the pointer from Get
	// stays valid during the call.
	ASSERT_EQ(Lib.SaveSchema(Project.c_str(), MakeExampleSchema().Get()), PvError::Success);
	ASSERT_EQ(Lib.SaveSchema(Other.c_str(), MakeExampleSchema().Get()), PvError::Success);
	uint32_t Size = 0;
	const std::vector<uint64_t> First = KeysOf(LoadInto(Lib, Project, Size));
	const std::vector<uint64_t> OtherKeys = KeysOf(LoadInto(Lib, Other, Size));
	EXPECT_NE(First, OtherKeys) << "keys depend on the project";

	// The same scene keeps its key when the schema is saved again with another scene in front of it.
	const FSchemaBuilder Changed({}, {{"Intro", {}}, {"Lobby", {}}, {"Arena", {}}});
	ASSERT_EQ(Lib.SaveSchema(Project.c_str(), Changed.Get()), PvError::Success);
	const std::vector<uint64_t> Second = KeysOf(LoadInto(Lib, Project, Size));
	ASSERT_EQ(Second.size(), 3u);
	// With Intro in front, Lobby is at index 1 as before, while Arena moves from index 0 to index
	// 2. A key derived from the position would fail the second of these checks.
	EXPECT_EQ(Second[1], First[1]);
	EXPECT_EQ(Second[2], First[0]);

	// A later run reads the same store.
	Lib.Shutdown();
	// Starts the library again on the same folder. The keys must match Second, since the last save
	// is the one that counts.
	Start();
	EXPECT_EQ(KeysOf(LoadInto(Lib, Project, Size)), Second);
	// The same path written another way names the same project.
	const std::string Roundabout = Folder + "/Game/../Game/./Game.uproject";
	// Dropping the "." and stepping back over ".." turns this path into the first one, so it must
	// find the same entry.
	EXPECT_EQ(KeysOf(LoadInto(Lib, Roundabout, Size)), Second);
}

TEST_F(ServerTest, StoreFilesStayInsideTheStoreFolder)
{
	// The store lies two levels below Folder, so a file that climbs out by one or two levels still
	// lands where the directory walk finds it. The variable is set before Start so that this run
	// already uses it.
	const std::string Store = Folder + "/nest/store";
	setenv("PIVORA_STORE", Store.c_str(), 1);
	Start();
	// Each entry strains the mapping from project path to file name differently: climbing,
	// absolute and backslash paths, no path at all, spaces, quotes and non-ASCII bytes, a bare
	// extension, and a folder name longer than common file systems accept.
	const std::string Projects[] = {
	    "../../../../escape/Evil.uproject",
	    "/tmp/../../etc/passwd",
	    "..\\..\\windows\\Evil.uproject",
	    "",
	    "Name With Spaces/Caf\xc3\xa9 \"quoted\".uproject",
	    "/a/b/.uproject",
	    std::string(600, 'x') + "/long.uproject",
	};
	const FSchemaBuilder Schema({}, {{"Only", {}}});
	for (const std::string& Project : Projects)
	{
		SCOPED_TRACE(Project);
		ASSERT_EQ(Lib.SaveSchema(Project.c_str(), Schema.Get()), PvError::Success);
		uint32_t Size = 0;
		// The returned buffer is not needed; the expectations inside LoadInto check that the
		// project can be read back.
		LoadInto(Lib, Project, Size);
	}

	// The whole name must match: 16 lowercase hex digits, then optionally a dash with 1 to 48
	// plain characters, then the extension. 0123456789abcdef-Evil.json passes, while a space, a
	// slash or a second dot does not.
	const std::regex Safe("[0-9a-f]{16}(-[A-Za-z0-9_-]{1,48})?\\.json");
	std::set<std::string> Names;
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
	{
		const std::string Path = Entry.path().string();
		// rfind with position 0 is a starts-with test, so the output folder is skipped with all it
		// contains. Of the rest, only the two folders that make up the store's path are let
		// through.
		if (Path.rfind(OutputDir, 0) == 0 || Path == Folder + "/nest" || Path == Store)
		{
			continue;
		}
		// The direct parent must be the store. A folder created inside the store would pass this
		// check and then fail the regular file check.
		ASSERT_EQ(Entry.path().parent_path().string(), Store) << Path << " lies outside the store";
		EXPECT_TRUE(Entry.is_regular_file()) << Path;
		EXPECT_TRUE(std::regex_match(Entry.path().filename().string(), Safe)) << Path;
		Names.insert(Entry.path().filename().string());
	}
	// Two projects sharing a file would make the set smaller than the seven paths, and a leftover
	// extra file would make it larger. Two of the paths end in Evil.uproject, so the file name
	// alone cannot tell projects apart.
	EXPECT_EQ(Names.size(), std::size(Projects)) << "every project has its own file";
	EXPECT_FALSE(std::filesystem::exists(Folder + "/nest/store/../../escape"));
}

TEST_F(ServerTest, SetSchemaReplacesTheActiveSchema)
{
	Start();
	// The one-scene schema a host builds when it has none: its key is the one it left unset.
	const FSchemaBuilder Default({}, {{"Default", {}}});
	ASSERT_EQ(Lib.SetSchema(Default.Get()), PvError::Success);
	// The Default scene has no parameters, so the call passes no array and a count of zero.
	EXPECT_EQ(Lib.GetFrameParameters(0, nullptr, 0), PvError::Success);

	// Value initialisation leaves the pointers null, so the count of 3 set next has no scenes
	// behind it.
	PvSchema Broken{};
	Broken.scenes.nScenes = 3;
	EXPECT_EQ(int32_t(Lib.SetSchema(&Broken)), 2) << "a count without its array";
	EXPECT_EQ(int32_t(Lib.SetSchema(nullptr)), 2);
	EXPECT_EQ(Lib.GetFrameParameters(0, nullptr, 0), PvError::Success) << "a refused schema changes nothing";
	Lib.Shutdown();
	// Read after Shutdown, when the run has ended. The refused calls must not have changed what is
	// recorded as the active schema.
	EXPECT_EQ(ReadSummary().Find("schemas")->Find("active")->AsString(), "set");
}

TEST_F(ServerTest, AShowCarriesTheSchemaItsProjectPublished)
{
	const std::string Published = R"({ "channels": ["Cam"], "scenes": [
		{ "name": "Arena", "parameters": [ { "group": "Look", "displayName": "Speed", "key": "Speed", "min": 0,
		  "max": 10, "step": 0, "default": 2.5, "options": [], "dmxOffset": -1, "dmxType": 2 } ] },
		{ "name": "Lobby", "parameters": [] } ] })";
	WriteShow("published.json", Published);
	const std::string Show = WriteShow("show.json", R"({ "project": "Game/Game.uproject", "schema": "published.json",
		"nodes": [ { "id": "controller" } ] })");
	// The show gives its project as a relative path, while the loads below use the full one. Both
	// must lead to the same stored schema.
	const std::string Project = Folder + "/Game/Game.uproject";

	// Nothing is stored for the project: the show's schema is stored for it, with its scene keys.
	UseShow(Show, "controller");
	Start();
	uint32_t Size = 0;
	std::vector<uint8_t> Buffer = LoadInto(Lib, Project, Size);
	const PvSchema* Schema = reinterpret_cast<const PvSchema*>(Buffer.data());
	ASSERT_EQ(Schema->scenes.nScenes, 2u);
	ASSERT_EQ(Schema->scenes.scenes[0].nParameters, 1u);
	EXPECT_STREQ(Schema->scenes.scenes[0].parameters[0].key, "Speed");
	// 2.5 has an exact binary form, so the value read from JSON can be compared without a
	// tolerance.
	EXPECT_EQ(Schema->scenes.scenes[0].parameters[0].defaultValue, 2.5f);
	ASSERT_EQ(Schema->nChannels, 1u);
	EXPECT_STREQ(Schema->channels[0], "Cam");
	const std::vector<uint64_t> Keys = KeysOf(Buffer);
	EXPECT_NE(Keys[0], 0u);
	EXPECT_NE(Keys[0], Keys[1]);

	// A schema the project saved later wins over the show's in later runs.
	const FSchemaBuilder Saved({}, {{"Intro", {}}});
	ASSERT_EQ(Lib.SaveSchema(Project.c_str(), Saved.Get()), PvError::Success);
	Lib.Shutdown();
	Start();
	// The buffer is a temporary that lives until the end of this statement. Keeping the cast
	// pointer for a later line would leave it dangling.
	EXPECT_EQ(reinterpret_cast<const PvSchema*>(LoadInto(Lib, Project, Size).data())->scenes.nScenes, 1u);
}

TEST_F(ServerTest, AShowsPublishedSchemaMustBeReadableAndBelongToItsProject)
{
	const struct
	{
		const char* Show;
		const char* Published;
		// Only a part of the logged message. The second case stops before the file path, which
		// depends on the test's folder.
		const char* Fault;
	} Cases[] = {
	    {R"({ "schema": "published.json", "nodes": [ { "id": "n" } ] })", R"({ "channels": [], "scenes": [] })",
	     "show.schema: a published schema needs the show's \"project\""},
	    {R"({ "project": "Game.uproject", "schema": "missing.json", "nodes": [ { "id": "n" } ] })",
	     R"({ "channels": [], "scenes": [] })", "show.schema: cannot read "},
	    {R"({ "project": "Game.uproject", "schema": "published.json", "nodes": [ { "id": "n" } ] })",
	     R"({ "channels": [], "scenes": [ { "name": "Arena" } ] })",
	     "published.json: scenes[0]: expected \"name\" and \"parameters\""},
	};
	// All three cases must return the same status, so the logged text is what tells the causes
	// apart.
	Lib.RegisterErrorLogging(&CaptureError);
	for (const auto& Case : Cases)
	{
		// Written for each case, also for the second one, whose show names missing.json and so
		// never refers to it.
		WriteShow("published.json", Case.Published);
		UseShow(WriteShow("show.json", Case.Show), "n");
		// Drops the messages of the previous case, which could otherwise satisfy the check below.
		FCapturedLog::Reset();
		EXPECT_EQ(Lib.Initialise(1, 23), PvError(3)) << Case.Show;
		EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Error, Case.Fault)) << Case.Fault;
	}
}
