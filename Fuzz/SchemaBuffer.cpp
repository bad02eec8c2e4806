// Feeds arbitrary buffers to the plugin's check of a loaded schema, as pv_loadSchema hands one over:
// the input is the image of the filled buffer (see BufferImage.h), placed in a buffer of exactly its
// size. When the check accepts the buffer, everything the schema names is read, as the plugin goes on
// to read it: every text to its end and every record of every array, so that AddressSanitizer reports
// anything the check let through that lies outside the buffer.

#include "BufferImage.h"
#include "PivoraRecords.h"
#include "PivoraSceneSelector.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
	size_t TextLength(const char* Text)
	{
		return Text ? strlen(Text) : 0;
	}

	size_t TextsLength(const char* const* Texts, uint32_t Count)
	{
		size_t Length = 0;
		for (uint32_t Index = 0; Index < Count; ++Index)
		{
			const char* Text;
			memcpy(&Text, reinterpret_cast<const uint8_t*>(Texts) + size_t(Index) * sizeof(Text), sizeof(Text));
			Length += TextLength(Text);
		}
		return Length;
	}

	size_t ReadSchema(const PvSchema& Schema)
	{
		size_t Read = TextsLength(Schema.channels, Schema.nChannels);
		for (uint32_t SceneIndex = 0; SceneIndex < Schema.scenes.nScenes; ++SceneIndex)
		{
			const PvScene& Scene = Schema.scenes.scenes[SceneIndex];
			Read += size_t(FPivoraSceneSelector::GetSceneName(Scene).Len()) + size_t(Scene.key & 1);
			for (uint32_t ParameterIndex = 0; ParameterIndex < Scene.nParameters; ++ParameterIndex)
			{
				const PvParameter& Parameter = Scene.parameters[ParameterIndex];
				Read += TextLength(Parameter.group) + TextLength(Parameter.displayName) + TextLength(Parameter.key) +
				        TextsLength(Parameter.options, Parameter.nOptions);
				Read += size_t(Parameter.min < Parameter.max) + size_t(Parameter.step > 0.0f) +
				        size_t(Parameter.defaultValue > 0.0f) + size_t(Parameter.dmxOffset) + size_t(Parameter.dmxType);
			}
		}
		return Read;
	}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Buffer;
	PivoraFuzz::PlaceImage(Data, Size, Buffer);
	if (Buffer.Num() > 0 && FPivoraSceneSelector::IsSchemaBufferSound(Buffer))
	{
		volatile size_t Read = ReadSchema(*reinterpret_cast<const PvSchema*>(Buffer.GetData()));
		(void)Read;
	}
	return 0;
}
