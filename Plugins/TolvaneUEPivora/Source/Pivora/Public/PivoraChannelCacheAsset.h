// What the editor records about one level for the schema it publishes: the level, its sub-levels,
// the channel names used in it and its exposed parameters. Read only by the editor.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"

#include "PivoraChannelCacheAsset.generated.h"

/** One exposed parameter of a level, as it goes into the schema. */
USTRUCT()
struct PIVORA_API FPivoraExposedParameterEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	FString Group;

	UPROPERTY(EditAnywhere, Category = "ExposedParameter")
	FString DisplayName;

	/** Matched against the level blueprint's variables: the property name, or name_x ... name_a for parts. */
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

/** Per-level cache the editor writes under the plugin's content and turns into the schema. */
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
