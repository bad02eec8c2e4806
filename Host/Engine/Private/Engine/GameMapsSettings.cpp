// The project's map settings, read from the engine configuration.

#include "GameMapsSettings.h"

#include "Misc/ConfigCacheIni.h"

namespace
{
	const TCHAR* const MapsSection = TEXT("/Script/EngineSettings.GameMapsSettings");

	// A missing key, or no GConfig yet, gives an empty string, which UGameEngine::GetStartupMap
	// passes on as no map.
	FString ReadMapSetting(const TCHAR* Key)
	{
		FString Value;
		if (GConfig)
		{
			GConfig->GetString(MapsSection, Key, Value, GEngineIni);
		}
		return Value.TrimStartAndEnd();
	}
} // namespace

FString UGameMapsSettings::GetGameDefaultMap()
{
	return ReadMapSetting(TEXT("GameDefaultMap"));
}

FString UGameMapsSettings::GetEditorStartupMap()
{
	return ReadMapSetting(TEXT("EditorStartupMap"));
}

// Changes the configuration in memory; no flush follows here.
void UGameMapsSettings::SetGameDefaultMap(const FString& NewMap)
{
	if (GConfig)
	{
		GConfig->SetString(MapsSection, TEXT("GameDefaultMap"), *NewMap, GEngineIni);
	}
}
