/*
 * Builds schema records for the tests and packs them into one block of memory. A record object
 * owns the texts and arrays its PvSchema points to, while key lists can be taken from the exposed
 * properties of real objects. Packing uses one walk for two purposes: without a buffer it only
 * adds up sizes, with one it also copies, so the measured size and the written offsets agree.
 * Callers measure first, provide that many bytes, and then lay out the same unchanged schema.
 */
#include "SchemaImage.h"

#include "PivoraExposedParameters.h"
#include "TestSupport/LogCapture.h"

#include "UObject/Object.h"

#include <cstring>

namespace PivoraTest
{
	// The order is by object, then by property, then by value within a property, and a kind with
	// several values adds one key for each. Null objects are skipped. Names are not made unique,
	// so two objects of the same class give the same keys twice.
	std::vector<std::string> ExposedKeys(const std::vector<const UObject*>& Objects)
	{
		std::vector<std::string> Keys;
		for (const UObject* Object : Objects)
		{
			if (!Object)
			{
				continue;
			}
			PivoraExposedParameters::ForEachProperty(
			    Object->GetClass(),
			    [&](const FProperty& Property, EPivoraParameterKind Kind)
			    {
				    for (int32 Index = 0; Index < PivoraExposedParameters::GetNumValues(Kind); ++Index)
				    {
					    Keys.push_back(ToUtf8(PivoraExposedParameters::MakeKey(
					        Property.GetName(), PivoraExposedParameters::GetSuffix(Kind, Index))));
				    }
			    });
		}
		return Keys;
	}

	FSchemaRecord::FSchemaRecord(const std::vector<FSceneSpec>& SceneSpecs, const std::vector<std::string>& Channels)
	{
		// Texts is a deque because adding at its end doesn't move the strings already there. In a
		// vector, growth could move short strings along with their characters and leave the
		// returned pointers dangling.
		auto Text = [this](const std::string& Value) { return Texts.emplace_back(Value).c_str(); };
		for (const std::string& Channel : Channels)
		{
			ChannelPointers.push_back(Text(Channel));
		}
		for (const FSceneSpec& Spec : SceneSpecs)
		{
			// The outer deque keeps this reference and the earlier scenes' arrays in place as more
			// scenes are added.
			std::vector<PvParameter>& SceneParameters = Parameters.emplace_back();
			for (const std::string& Key : Spec.Keys)
			{
				PvParameter Parameter{};
				Parameter.group = Text("");
				Parameter.displayName = Text(Key);
				Parameter.key = Text(Key);
				Parameter.max = 1.0f;
				Parameter.dmxOffset = -1;
				Parameter.dmxType = 2;
				SceneParameters.push_back(Parameter);
			}
			PvScene Scene{};
			Scene.name = Text(Spec.Name);
			Scene.nParameters = uint32_t(SceneParameters.size());
			// Taken only once the scene's parameters are complete, since each push_back may move
			// the array. The channel and scene arrays below are likewise taken after their last
			// element.
			Scene.parameters = SceneParameters.empty() ? nullptr : SceneParameters.data();
			Scene.key = Spec.Key;
			Scenes.push_back(Scene);
		}
		Schema.nChannels = uint32_t(ChannelPointers.size());
		Schema.channels = ChannelPointers.empty() ? nullptr : ChannelPointers.data();
		Schema.scenes.nScenes = uint32_t(Scenes.size());
		Schema.scenes.scenes = Scenes.empty() ? nullptr : Scenes.data();
	}

	namespace
	{
		// Places blocks one after another; only measures while Base is null.
		class FLayout
		{
		public:
			explicit FLayout(uint8_t* InBase) : Base(InBase) {}

			uint64_t Reserve(uint64_t Bytes)
			{
				// Rounds up to a multiple of 8 so that records and pointers are aligned, provided
				// the buffer itself is. With 13 bytes used, the next block starts at 16.
				Used = (Used + 7) / 8 * 8;
				const uint64_t Offset = Used;
				Used += Bytes;
				return Offset;
			}

			template <typename T> T* At(uint64_t Offset) const
			{
				return Base ? reinterpret_cast<T*>(Base + Offset) : nullptr;
			}

			// A null text stays null and takes no space. An empty one takes a byte for its
			// terminator.
			const char* Text(const char* Value)
			{
				if (!Value)
				{
					return nullptr;
				}
				const uint64_t Length = std::strlen(Value) + 1;
				const uint64_t Offset = Reserve(Length);
				if (Base)
				{
					std::memcpy(Base + Offset, Value, Length);
				}
				return At<const char>(Offset);
			}

			const char** Texts(const char* const* Values, uint32_t Count)
			{
				if (Count == 0)
				{
					return nullptr;
				}
				// The pointer array is reserved before its texts, which keeps the entries side by
				// side while the texts follow behind.
				const uint64_t Offset = Reserve(Count * sizeof(const char*));
				for (uint32_t Index = 0; Index < Count; ++Index)
				{
					const char* Pointer = Text(Values[Index]);
					if (Base)
					{
						std::memcpy(Base + Offset + Index * sizeof(const char*), &Pointer, sizeof(Pointer));
					}
				}
				return At<const char*>(Offset);
			}

			uint64_t Size() const { return Used; }

		private:
			uint8_t* Base;
			uint64_t Used = 0;
		};

		// Reserves space in the same order with or without a buffer, since the measured size
		// depends on it. Each record is copied, its pointers are redirected into the buffer, and
		// only then is it written to its place. The schema is reserved first and therefore sits at
		// offset 0.
		void Lay(const PvSchema& Schema, FLayout& Layout)
		{
			const uint64_t SchemaOffset = Layout.Reserve(sizeof(PvSchema));
			PvSchema Record = Schema;
			Record.channels = Layout.Texts(Schema.channels, Schema.nChannels);
			const uint64_t ScenesOffset = Layout.Reserve(uint64_t(Schema.scenes.nScenes) * sizeof(PvScene));
			Record.scenes.scenes = Schema.scenes.nScenes ? Layout.At<PvScene>(ScenesOffset) : nullptr;
			for (uint32_t SceneIndex = 0; SceneIndex < Schema.scenes.nScenes; ++SceneIndex)
			{
				PvScene Scene = Schema.scenes.scenes[SceneIndex];
				Scene.name = Layout.Text(Scene.name);
				const uint64_t ParametersOffset = Layout.Reserve(uint64_t(Scene.nParameters) * sizeof(PvParameter));
				Scene.parameters = Scene.nParameters ? Layout.At<PvParameter>(ParametersOffset) : nullptr;
				for (uint32_t ParameterIndex = 0; ParameterIndex < Scene.nParameters; ++ParameterIndex)
				{
					// Reads from the source schema because Scene.parameters already points to the
					// target array, which is null while measuring and not yet filled while laying
					// out.
					PvParameter Parameter = Schema.scenes.scenes[SceneIndex].parameters[ParameterIndex];
					Parameter.group = Layout.Text(Parameter.group);
					Parameter.displayName = Layout.Text(Parameter.displayName);
					Parameter.key = Layout.Text(Parameter.key);
					Parameter.options = Layout.Texts(Parameter.options, Parameter.nOptions);
					if (PvParameter* Target =
					        Layout.At<PvParameter>(ParametersOffset + ParameterIndex * sizeof(PvParameter)))
					{
						std::memcpy(static_cast<void*>(Target), &Parameter, sizeof(Parameter));
					}
				}
				if (PvScene* Target = Layout.At<PvScene>(ScenesOffset + SceneIndex * sizeof(PvScene)))
				{
					std::memcpy(static_cast<void*>(Target), &Scene, sizeof(Scene));
				}
			}
			if (PvSchema* Target = Layout.At<PvSchema>(SchemaOffset))
			{
				std::memcpy(static_cast<void*>(Target), &Record, sizeof(Record));
			}
		}
	} // namespace

	uint32_t MeasureSchema(const PvSchema& Schema)
	{
		FLayout Layout(nullptr);
		Lay(Schema, Layout);
		return uint32_t(Layout.Size());
	}

	// Nothing checks the buffer's size here, so it must hold at least what MeasureSchema returned
	// for this schema.
	void LaySchema(const PvSchema& Schema, uint8_t* Buffer)
	{
		FLayout Layout(Buffer);
		Lay(Schema, Layout);
	}
} // namespace PivoraTest
