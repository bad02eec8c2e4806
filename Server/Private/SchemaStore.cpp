/*
 * Keeps project schemas in three forms and converts between them: the caller's PvSchema with raw
 * pointers, the owning FSchemaCopy, and JSON text on disk. CopySchema brings a record in,
 * AssignSceneKeys gives its scenes their keys, and FSchemaStore saves and loads it as JSON. On the
 * way out MeasureSchema and WriteSchema run the same layout code twice, first to count bytes and
 * then to fill the buffer. Keys must be assigned before a save, because loading refuses a scene
 * whose key is zero.
 */
#include "SchemaStore.h"

#include "ServerText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

namespace VantrixServer
{
	namespace
	{
		// Larger counts are taken for a record that was never filled in.
		constexpr uint32_t MaxCount = 1u << 20;

		// Null and "" stay different: the first becomes no value, the second an empty text.
		FSchemaText CopyText(const char* Text)
		{
			return Text ? FSchemaText(std::string(Text)) : FSchemaText();
		}

		bool CopyTexts(const char* const* Texts, uint32_t Count, std::vector<FSchemaText>& Out, const std::string& What,
		               std::string& OutError)
		{
			// A null array is accepted when the count is 0. Otherwise the check comes before the
			// first element is read, since a wrong count would send the loop through foreign
			// memory. A count of exactly 1048576 still passes.
			if (Count > MaxCount || (Count > 0 && !Texts))
			{
				OutError = What + ": " + std::to_string(Count) + " texts but no array";
				return false;
			}
			Out.clear();
			for (uint32_t i = 0; i < Count; ++i)
			{
				Out.push_back(CopyText(Texts[i]));
			}
			return true;
		}

		FJson TextToJson(const FSchemaText& Text)
		{
			return Text ? FJson(*Text) : FJson();
		}

		// JSON has no number for NaN or infinity, so these go out as the strings that
		// FloatFromJson turns back; other values are written as numbers.
		FJson FloatToJson(float Value)
		{
			if (std::isnan(Value))
			{
				return FJson("nan");
			}
			if (std::isinf(Value))
			{
				return FJson(Value > 0 ? "inf" : "-inf");
			}
			return FJson(double(Value));
		}

		// A missing field and a JSON null both read as no value and succeed; a value of another
		// kind, such as a number, fails.
		bool TextFromJson(const FJson* Value, FSchemaText& Out)
		{
			if (!Value || Value->IsNull())
			{
				Out.reset();
				return true;
			}
			if (!Value->IsString())
			{
				return false;
			}
			Out = Value->AsString();
			return true;
		}

		// Unlike a text, a missing number is an error. Strings other than the three that
		// FloatToJson writes are refused too.
		bool FloatFromJson(const FJson* Value, float& Out)
		{
			if (!Value)
			{
				return false;
			}
			if (Value->IsNumber())
			{
				Out = float(Value->AsNumber());
				return true;
			}
			if (Value->IsString())
			{
				const std::string& S = Value->AsString();
				if (S == "nan")
				{
					Out = std::numeric_limits<float>::quiet_NaN();
					return true;
				}
				if (S == "inf" || S == "-inf")
				{
					Out = S == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
					return true;
				}
			}
			return false;
		}

		bool IntFromJson(const FJson* Value, int32_t& Out)
		{
			// The comparison with floor refuses fractions: 3.0 passes and 3.5 does not. The range
			// is tested before the cast below, because converting a double outside the range of
			// int32_t is undefined.
			if (!Value || !Value->IsNumber() || Value->AsNumber() != std::floor(Value->AsNumber()) ||
			    Value->AsNumber() < INT32_MIN || Value->AsNumber() > INT32_MAX)
			{
				return false;
			}
			Out = int32_t(Value->AsNumber());
			return true;
		}

		// A missing array reads as an empty list, while null items inside an array are kept as
		// texts without a value. On failure Out may hold the items read so far.
		bool TextsFromJson(const FJson* Value, std::vector<FSchemaText>& Out)
		{
			Out.clear();
			if (!Value)
			{
				return true;
			}
			if (!Value->IsArray())
			{
				return false;
			}
			for (const FJson& Item : Value->Items())
			{
				FSchemaText Text;
				if (!TextFromJson(&Item, Text))
				{
					return false;
				}
				Out.push_back(std::move(Text));
			}
			return true;
		}

		// Places blocks one after another from the start of the buffer; measures when Base is null.
		class FBufferLayout
		{
		public:
			// With a null InBase the object does the same sums but writes nothing.
			explicit FBufferLayout(uint8_t* InBase) : Base(InBase) {}

			// Rounds the fill level up to the alignment and returns the offset of the new block.
			// With 13 bytes used, 8 more at alignment 8 start at (13 + 7) / 8 * 8 = 16 and leave
			// 24 used.
			uint64_t Reserve(uint64_t Bytes, uint64_t Alignment)
			{
				Used = (Used + Alignment - 1) / Alignment * Alignment;
				const uint64_t Offset = Used;
				Used += Bytes;
				return Offset;
			}

			uint8_t* At(uint64_t Offset) const { return Base ? Base + Offset : nullptr; }

			// Space is reserved before Base is tested, so that measuring and writing advance by
			// the same amount. A text without a value takes no space and gives a null pointer.
			const char* Text(const FSchemaText& Value)
			{
				if (!Value)
				{
					return nullptr;
				}
				// The extra byte holds the terminating zero; texts need no alignment.
				const uint64_t Offset = Reserve(Value->size() + 1, 1);
				if (!Base)
				{
					return nullptr;
				}
				std::memcpy(Base + Offset, Value->c_str(), Value->size() + 1);
				return reinterpret_cast<const char*>(Base + Offset);
			}

			const char** Texts(const std::vector<FSchemaText>& Values)
			{
				if (Values.empty())
				{
					return nullptr;
				}
				// The pointer table is reserved before its texts, so the texts follow it and each
				// pointer can be filled in as soon as its text is placed.
				const uint64_t Offset = Reserve(Values.size() * sizeof(const char*), 8);
				for (size_t i = 0; i < Values.size(); ++i)
				{
					const char* Pointer = Text(Values[i]);
					if (Base)
					{
						std::memcpy(Base + Offset + i * sizeof(const char*), &Pointer, sizeof(Pointer));
					}
				}
				return Base ? reinterpret_cast<const char**>(Base + Offset) : nullptr;
			}

			uint64_t Size() const { return Used; }

		private:
			// The caller's buffer, not owned; null while measuring.
			uint8_t* Base;
			// Bytes taken so far, alignment gaps included.
			uint64_t Used = 0;
		};

		// Lays out the whole schema and must make the same Reserve calls in the same order whether
		// Base is set or not; a step taken in one mode only would make the measured size wrong.
		// Records are built as locals and copied into their reserved places once the pointers in
		// them are known.
		void Lay(const FSchemaCopy& Schema, FBufferLayout& Layout)
		{
			// Reserved first and so at offset 0, which lets the caller read the buffer itself as a
			// PvSchema.
			const uint64_t SchemaOffset = Layout.Reserve(sizeof(PvSchema), 8);
			PvSchema Record{};
			Record.nChannels = uint32_t(Schema.Channels.size());
			Record.channels = Layout.Texts(Schema.Channels);
			Record.scenes.nScenes = uint32_t(Schema.Scenes.size());
			const uint64_t ScenesOffset =
			    Schema.Scenes.empty() ? 0 : Layout.Reserve(Schema.Scenes.size() * sizeof(PvScene), 8);
			// An empty list gets a null pointer, not the address of offset 0, where the schema
			// record sits.
			Record.scenes.scenes =
			    Schema.Scenes.empty() ? nullptr : reinterpret_cast<PvScene*>(Layout.At(ScenesOffset));

			for (size_t s = 0; s < Schema.Scenes.size(); ++s)
			{
				const FSchemaScene& Scene = Schema.Scenes[s];
				PvScene SceneRecord{};
				SceneRecord.name = Layout.Text(Scene.Name);
				SceneRecord.nParameters = uint32_t(Scene.Parameters.size());
				SceneRecord.key = Scene.Key;
				// The parameter array is reserved in one piece before the texts of its parameters,
				// since the reader indexes it as an array.
				const uint64_t ParametersOffset =
				    Scene.Parameters.empty() ? 0 : Layout.Reserve(Scene.Parameters.size() * sizeof(PvParameter), 8);
				SceneRecord.parameters =
				    Scene.Parameters.empty() ? nullptr : reinterpret_cast<PvParameter*>(Layout.At(ParametersOffset));
				for (size_t p = 0; p < Scene.Parameters.size(); ++p)
				{
					const FSchemaParameter& Parameter = Scene.Parameters[p];
					PvParameter ParameterRecord{};
					ParameterRecord.group = Layout.Text(Parameter.Group);
					ParameterRecord.displayName = Layout.Text(Parameter.DisplayName);
					ParameterRecord.key = Layout.Text(Parameter.Key);
					ParameterRecord.min = Parameter.Min;
					ParameterRecord.max = Parameter.Max;
					ParameterRecord.step = Parameter.Step;
					ParameterRecord.defaultValue = Parameter.DefaultValue;
					ParameterRecord.nOptions = uint32_t(Parameter.Options.size());
					ParameterRecord.options = Layout.Texts(Parameter.Options);
					ParameterRecord.dmxOffset = Parameter.DmxOffset;
					ParameterRecord.dmxType = Parameter.DmxType;
					// At gives null while measuring, and then the record is dropped.
					if (uint8_t* Target = Layout.At(ParametersOffset + p * sizeof(PvParameter)))
					{
						std::memcpy(Target, &ParameterRecord, sizeof(ParameterRecord));
					}
				}
				if (uint8_t* Target = Layout.At(ScenesOffset + s * sizeof(PvScene)))
				{
					std::memcpy(Target, &SceneRecord, sizeof(SceneRecord));
				}
			}
			if (uint8_t* Target = Layout.At(SchemaOffset))
			{
				std::memcpy(Target, &Record, sizeof(Record));
			}
		}
	} // namespace

	// The pointer leads into Scenes, so it ends with any change to that vector. With duplicate
	// keys, which a caller's own record may carry, the earlier scene wins.
	const FSchemaScene* FSchemaCopy::FindScene(uint64_t Key) const
	{
		for (const FSchemaScene& Scene : Scenes)
		{
			if (Scene.Key == Key)
			{
				return &Scene;
			}
		}
		return nullptr;
	}

	// Builds into a local copy and moves it out at the end, so OutCopy keeps its old content when
	// a scene or parameter is refused halfway.
	bool CopySchema(const PvSchema& Schema, FSchemaCopy& OutCopy, std::string& OutError)
	{
		FSchemaCopy Copy;
		if (!CopyTexts(Schema.channels, Schema.nChannels, Copy.Channels, "channels", OutError))
		{
			return false;
		}
		if (Schema.scenes.nScenes > MaxCount || (Schema.scenes.nScenes > 0 && !Schema.scenes.scenes))
		{
			OutError = "scenes: " + std::to_string(Schema.scenes.nScenes) + " scenes but no array";
			return false;
		}
		for (uint32_t s = 0; s < Schema.scenes.nScenes; ++s)
		{
			const PvScene& SceneRecord = Schema.scenes.scenes[s];
			FSchemaScene Scene;
			Scene.Name = CopyText(SceneRecord.name);
			Scene.Key = SceneRecord.key;
			// Names the place in error texts by index, since the scene may have no name.
			const std::string Where = "scene " + std::to_string(s);
			if (SceneRecord.nParameters > MaxCount || (SceneRecord.nParameters > 0 && !SceneRecord.parameters))
			{
				OutError = Where + ": " + std::to_string(SceneRecord.nParameters) + " parameters but no array";
				return false;
			}
			for (uint32_t p = 0; p < SceneRecord.nParameters; ++p)
			{
				const PvParameter& ParameterRecord = SceneRecord.parameters[p];
				FSchemaParameter Parameter;
				Parameter.Group = CopyText(ParameterRecord.group);
				Parameter.DisplayName = CopyText(ParameterRecord.displayName);
				Parameter.Key = CopyText(ParameterRecord.key);
				Parameter.Min = ParameterRecord.min;
				Parameter.Max = ParameterRecord.max;
				Parameter.Step = ParameterRecord.step;
				Parameter.DefaultValue = ParameterRecord.defaultValue;
				if (!CopyTexts(ParameterRecord.options, ParameterRecord.nOptions, Parameter.Options,
				               Where + " parameter " + std::to_string(p) + " options", OutError))
				{
					return false;
				}
				Parameter.DmxOffset = ParameterRecord.dmxOffset;
				Parameter.DmxType = ParameterRecord.dmxType;
				Scene.Parameters.push_back(std::move(Parameter));
			}
			Copy.Scenes.push_back(std::move(Scene));
		}
		OutCopy = std::move(Copy);
		return true;
	}

	// Keys depend on the project, the scene name and the count of earlier scenes of that name, so
	// moving differently named scenes around keeps their keys. Swapping two scenes of the same
	// name swaps their keys.
	void AssignSceneKeys(FSchemaCopy& Schema, const std::string& NormalisedProject)
	{
		std::map<std::string, int> Seen;
		for (FSchemaScene& Scene : Schema.Scenes)
		{
			// A scene without a name is counted and hashed like one whose name is empty.
			const std::string Name = Scene.Name.value_or(std::string());
			std::string Seed = NormalisedProject;
			// The zero byte marks where the path ends; without it "ab" with "c" and "a" with "bc"
			// would give the same seed.
			Seed += '\0';
			Seed += Name;
			// Holds how many scenes of this name came before. For A, B, A the values are 0, 0 and
			// 1, so only the last seed gets a zero byte and "1" added.
			const int Before = Seen[Name]++;
			if (Before > 0)
			{
				Seed += '\0';
				Seed += std::to_string(Before);
			}
			const uint64_t Key = HashBytes(Seed);
			// Zero is kept free because SchemaBodyFromJson refuses it, so a hash of 0 becomes 1.
			Scene.Key = Key == 0 ? 1 : Key;
		}
	}

	// The field names here must match those in SchemaBodyFromJson, or saved files can no longer be
	// loaded.
	FJson SchemaToJson(const FSchemaCopy& Schema, const std::string& NormalisedProject)
	{
		FJson Root = FJson::MakeObject();
		Root.Set("project", NormalisedProject);
		FJson Channels = FJson::MakeArray();
		for (const FSchemaText& Channel : Schema.Channels)
		{
			Channels.Push(TextToJson(Channel));
		}
		Root.Set("channels", std::move(Channels));
		FJson Scenes = FJson::MakeArray();
		for (const FSchemaScene& Scene : Schema.Scenes)
		{
			FJson SceneValue = FJson::MakeObject();
			SceneValue.Set("name", TextToJson(Scene.Name));
			// Written as hex text, because many JSON readers hold numbers as doubles, which are
			// exact only up to 53 bits.
			SceneValue.Set("key", ToHex(Scene.Key));
			FJson Parameters = FJson::MakeArray();
			for (const FSchemaParameter& Parameter : Scene.Parameters)
			{
				FJson Value = FJson::MakeObject();
				Value.Set("group", TextToJson(Parameter.Group));
				Value.Set("displayName", TextToJson(Parameter.DisplayName));
				Value.Set("key", TextToJson(Parameter.Key));
				Value.Set("min", FloatToJson(Parameter.Min));
				Value.Set("max", FloatToJson(Parameter.Max));
				Value.Set("step", FloatToJson(Parameter.Step));
				Value.Set("default", FloatToJson(Parameter.DefaultValue));
				FJson Options = FJson::MakeArray();
				for (const FSchemaText& Option : Parameter.Options)
				{
					Options.Push(TextToJson(Option));
				}
				Value.Set("options", std::move(Options));
				Value.Set("dmxOffset", Parameter.DmxOffset);
				Value.Set("dmxType", Parameter.DmxType);
				Parameters.Push(std::move(Value));
			}
			SceneValue.Set("parameters", std::move(Parameters));
			Scenes.Push(std::move(SceneValue));
		}
		Root.Set("scenes", std::move(Scenes));
		return Root;
	}

	namespace
	{
		// The channels and scenes of a schema's JSON form; with bKeys every scene carries its key.
		bool SchemaBodyFromJson(const FJson& Value, bool bKeys, FSchemaCopy& OutSchema, std::string& OutError)
		{
			// Filled locally, so OutSchema stays as it was when a later scene or parameter is
			// refused.
			FSchemaCopy Schema;
			const FJson* Scenes = Value.Find("scenes");
			// "channels" may be missing and then reads as an empty list; "scenes" has to be there,
			// though it may be empty.
			if (!TextsFromJson(Value.Find("channels"), Schema.Channels) || !Scenes || !Scenes->IsArray())
			{
				OutError = "expected \"channels\" and \"scenes\"";
				return false;
			}
			for (size_t s = 0; s < Scenes->Items().size(); ++s)
			{
				const FJson& SceneValue = Scenes->Items()[s];
				const std::string Where = "scenes[" + std::to_string(s) + "]";
				FSchemaScene Scene;
				const FJson* Key = SceneValue.Find("key");
				const FJson* Parameters = SceneValue.Find("parameters");
				// Without bKeys a "key" in the JSON is ignored and Scene.Key stays 0 until
				// AssignSceneKeys runs.
				const bool bKeyRead =
				    !bKeys || (Key && Key->IsString() && FromHex(Key->AsString(), Scene.Key) && Scene.Key != 0);
				if (!TextFromJson(SceneValue.Find("name"), Scene.Name) || !bKeyRead || !Parameters ||
				    !Parameters->IsArray())
				{
					OutError = Where + (bKeys ? ": expected \"name\", a non-zero hex \"key\" and \"parameters\""
					                          : ": expected \"name\" and \"parameters\"");
					return false;
				}
				for (size_t p = 0; p < Parameters->Items().size(); ++p)
				{
					const FJson& Item = Parameters->Items()[p];
					FSchemaParameter Parameter;
					// The chain stops at the first bad field. Texts and options may be missing,
					// but the four floats and both DMX numbers must be present.
					if (!TextFromJson(Item.Find("group"), Parameter.Group) ||
					    !TextFromJson(Item.Find("displayName"), Parameter.DisplayName) ||
					    !TextFromJson(Item.Find("key"), Parameter.Key) ||
					    !FloatFromJson(Item.Find("min"), Parameter.Min) ||
					    !FloatFromJson(Item.Find("max"), Parameter.Max) ||
					    !FloatFromJson(Item.Find("step"), Parameter.Step) ||
					    !FloatFromJson(Item.Find("default"), Parameter.DefaultValue) ||
					    !TextsFromJson(Item.Find("options"), Parameter.Options) ||
					    !IntFromJson(Item.Find("dmxOffset"), Parameter.DmxOffset) ||
					    !IntFromJson(Item.Find("dmxType"), Parameter.DmxType))
					{
						OutError =
						    Where + ".parameters[" + std::to_string(p) + "]: a field is missing or of the wrong kind";
						return false;
					}
					Scene.Parameters.push_back(std::move(Parameter));
				}
				Schema.Scenes.push_back(std::move(Scene));
			}
			OutSchema = std::move(Schema);
			return true;
		}
	} // namespace

	bool SchemaFromJson(const FJson& Value, FSchemaCopy& OutSchema, std::string& OutProject, std::string& OutError)
	{
		const FJson* Project = Value.Find("project");
		if (!Project || !Project->IsString())
		{
			OutError = "expected \"project\", \"channels\" and \"scenes\"";
			return false;
		}
		if (!SchemaBodyFromJson(Value, true, OutSchema, OutError))
		{
			return false;
		}
		// Set last, so a refused body leaves the caller's project text alone.
		OutProject = Project->AsString();
		return true;
	}

	bool PublishedSchemaFromJson(const FJson& Value, FSchemaCopy& OutSchema, std::string& OutError)
	{
		return SchemaBodyFromJson(Value, false, OutSchema, OutError);
	}

	// A dry run of the layout. The result 0 can stand for too large because even an empty schema
	// takes the size of a PvSchema.
	uint32_t MeasureSchema(const FSchemaCopy& Schema)
	{
		FBufferLayout Layout(nullptr);
		Lay(Schema, Layout);
		return Layout.Size() > UINT32_MAX ? 0 : uint32_t(Layout.Size());
	}

	// Buffer must hold MeasureSchema bytes, and that size must not be 0. The pointers written are
	// absolute addresses into Buffer, so moving its content elsewhere breaks them.
	void WriteSchema(const FSchemaCopy& Schema, uint8_t* Buffer)
	{
		// Clears the alignment gaps too, which the layout never writes.
		std::memset(Buffer, 0, MeasureSchema(Schema));
		FBufferLayout Layout(Buffer);
		Lay(Schema, Layout);
	}

	// For "/shows/My Show.proj" the stem "My Show" becomes "MyShow", and the file is named by the
	// hash, "-MyShow" and ".json". The hash covers the whole path, which keeps projects of the
	// same name in different folders apart; the name only helps a reader.
	std::string FSchemaStore::FileNameFor(const std::string& NormalisedProject)
	{
		std::string Name;
		for (const char C : std::filesystem::path(NormalisedProject).stem().string())
		{
			// Tested byte by byte, so the bytes of a non-ASCII UTF-8 letter are all dropped. If
			// nothing remains, the name is the hash alone.
			const bool bKeep =
			    (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-' || C == '_';
			if (bKeep && Name.size() < 48)
			{
				Name += C;
			}
		}
		// Cuts the first two characters off ToHex's text; substr would throw if there were fewer
		// than two.
		std::string Hash = ToHex(HashBytes(NormalisedProject)).substr(2);
		return Name.empty() ? Hash + ".json" : Hash + "-" + Name + ".json";
	}

	std::string FSchemaStore::PathFor(const std::string& NormalisedProject) const
	{
		return (std::filesystem::path(Folder) / FileNameFor(NormalisedProject)).string();
	}

	// Writes beside the target and renames at the end, so a reader finds the old file or the new
	// one, not half of one.
	bool FSchemaStore::Save(const std::string& NormalisedProject, const FSchemaCopy& Schema,
	                        std::string& OutError) const
	{
		std::error_code Error;
		// A failure here is not tested; it shows when the file below cannot be opened.
		std::filesystem::create_directories(Folder, Error);
		const std::string Final = PathFor(NormalisedProject);
		const std::string Temporary = Final + ".part";
		{
			std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
			File << WriteJson(SchemaToJson(Schema, NormalisedProject));
			// Closed before the test, so that a failure to write out buffered data counts as well.
			File.close();
			if (!File)
			{
				OutError = "cannot write " + Temporary;
				std::filesystem::remove(Temporary, Error);
				return false;
			}
		}
		std::filesystem::rename(Temporary, Final, Error);
		if (Error)
		{
			// The message is built before the removal below, which reuses Error.
			OutError = "cannot write " + Final + ": " + Error.message();
			std::filesystem::remove(Temporary, Error);
			return false;
		}
		return true;
	}

	// OutSchema may already be filled when the project check at the end fails, so callers must go
	// by the result.
	bool FSchemaStore::Load(const std::string& NormalisedProject, FSchemaCopy& OutSchema, std::string& OutError) const
	{
		const std::string Path = PathFor(NormalisedProject);
		std::error_code Error;
		if (!std::filesystem::is_regular_file(Path, Error))
		{
			// The empty text tells callers that nothing is stored, as opposed to a file that
			// cannot be used.
			OutError.clear();
			return false;
		}
		std::string Text;
		FJson Value;
		std::string StoredProject;
		if (!ReadTextFile(Path, Text) || !ParseJson(Text, Value, OutError) ||
		    !SchemaFromJson(Value, OutSchema, StoredProject, OutError))
		{
			// ReadTextFile hands over no reason, hence the fallback text.
			OutError = Path + ": " + (OutError.empty() ? std::string("cannot be read") : OutError);
			return false;
		}
		// Catches a file that was copied by hand or whose name fits two paths.
		if (StoredProject != NormalisedProject)
		{
			OutError = Path + ": holds the schema of " + StoredProject;
			return false;
		}
		return true;
	}
} // namespace VantrixServer
