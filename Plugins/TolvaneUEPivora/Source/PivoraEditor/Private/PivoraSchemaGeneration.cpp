// The schema record the editor hands to the library: texts and arrays of the standard allocation, built from the
// level caches and freed right after the library call.

#include "PivoraEditorModule.h"

#include "Misc/PackageName.h"

#include <cstdlib>
#include <cstring>

namespace
{
	/** A null-terminated copy of Text of the standard allocation. */
	char* CopyText(const char* Text, size_t Length)
	{
		char* Copy = static_cast<char*>(std::malloc(Length + 1));
		std::memcpy(Copy, Text, Length);
		Copy[Length] = 0;
		return Copy;
	}

	char* CopyUtf8(const FString& Text)
	{
		const FTCHARToUTF8 Utf8(*Text);
		return CopyText(Utf8.Get(), size_t(Utf8.Length()));
	}

	template <typename T> T* AllocateArray(size_t Count)
	{
		return Count == 0 ? nullptr : static_cast<T*>(std::calloc(Count, sizeof(T)));
	}

	void FillParameter(PvParameter& Parameter, const FPivoraExposedParameterEntry& Entry)
	{
		Parameter.group = CopyUtf8(Entry.Group);
		Parameter.displayName = CopyUtf8(Entry.DisplayName);
		Parameter.key = CopyUtf8(Entry.Key);
		Parameter.min = Entry.Min;
		Parameter.max = Entry.Max;
		Parameter.step = Entry.Step;
		Parameter.defaultValue = Entry.DefaultValue;
		Parameter.nOptions = uint32(Entry.Options.Num());
		const char** Options = AllocateArray<const char*>(size_t(Entry.Options.Num()));
		for (int32 Index = 0; Index < Entry.Options.Num(); ++Index)
		{
			Options[Index] = CopyUtf8(Entry.Options[Index]);
		}
		Parameter.options = Options;
		Parameter.dmxOffset = -1;
		Parameter.dmxType = 2;
	}

	void FreeText(const char* Text)
	{
		std::free(const_cast<char*>(Text));
	}
} // namespace

void FPivoraEditorModule::BuildScene(PvScene& Scene, const UPivoraChannelCacheAsset& Cache,
                                     const UPivoraChannelCacheAsset* Parent)
{
	const FString Name = FPackageName::GetShortName(Cache.Level.ToString());
	Scene.name = CopyUtf8(Name);
	TArray<const FPivoraExposedParameterEntry*> Entries;
	for (const UPivoraChannelCacheAsset* Source : {Parent, &Cache})
	{
		if (Source)
		{
			for (const FPivoraExposedParameterEntry& Entry : Source->ExposedParams)
			{
				Entries.Add(&Entry);
			}
		}
	}
	Scene.nParameters = uint32(Entries.Num());
	Scene.parameters = AllocateArray<PvParameter>(size_t(Entries.Num()));
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		FillParameter(Scene.parameters[Index], *Entries[Index]);
	}
	UE_LOG(LogPivoraEditor, Log, TEXT("Generated schema for scene: %s"), *Name);
}

void FPivoraEditorModule::FreeSchema(PvSchema& Schema)
{
	for (uint32 Channel = 0; Channel < Schema.nChannels; ++Channel)
	{
		FreeText(Schema.channels[Channel]);
	}
	std::free(Schema.channels);
	for (uint32 SceneIndex = 0; SceneIndex < Schema.scenes.nScenes; ++SceneIndex)
	{
		PvScene& Scene = Schema.scenes.scenes[SceneIndex];
		FreeText(Scene.name);
		for (uint32 ParameterIndex = 0; ParameterIndex < Scene.nParameters; ++ParameterIndex)
		{
			PvParameter& Parameter = Scene.parameters[ParameterIndex];
			FreeText(Parameter.group);
			FreeText(Parameter.displayName);
			FreeText(Parameter.key);
			for (uint32 Option = 0; Option < Parameter.nOptions; ++Option)
			{
				FreeText(Parameter.options[Option]);
			}
			std::free(Parameter.options);
		}
		std::free(Scene.parameters);
	}
	std::free(Schema.scenes.scenes);
	Schema = PvSchema{};
}
