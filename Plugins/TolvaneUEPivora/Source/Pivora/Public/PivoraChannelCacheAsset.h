// What the editor records about one level for the schema it publishes: the level, its sub-levels,
// the channel names used in it and its exposed parameters. The editor writes one asset per level
// under the plugin's content and turns them into the schema; nothing reads them at run time.
// FPivoraExposedParameterEntry is one exposed parameter as it goes into the schema; its Key is matched
// against the level blueprint's variables (the property name, or name_x ... name_a for the parts of
// vectors and colours).
//
// The header tool turns a comment that stands right before a reflected declaration into its tooltip,
// so none stands there.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"

#include "PivoraChannelCacheAsset.generated.h"

USTRUCT()
struct PIVORA_API FPivoraExposedParameterEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	FString Group;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	FString DisplayName;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	FString Key;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	float Min = 0.0f;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	float Max = 0.0f;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	float Step = 0.0f;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	float DefaultValue = 0.0f;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	TArray<FString> Options;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	int32 DmxOffset = 0;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	uint32 DmxType = 0;
};

UCLASS(ClassGroup = "Pivora")
class PIVORA_API UPivoraChannelCacheAsset : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ChannelCacheAsset")
	FSoftObjectPath Level;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ChannelCacheAsset")
	TSet<FSoftObjectPath> SubLevels;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ChannelCacheAsset")
	TSet<FString> Channels;

	UPROPERTY(EditAnywhere, Category = "ChannelCacheAsset")
	TArray<FPivoraExposedParameterEntry> ExposedParams;
};
