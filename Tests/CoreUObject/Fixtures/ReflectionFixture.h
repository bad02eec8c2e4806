// Annotated types for the object system tests; the header tool registers them under /Script/CoreUObjectTests.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "ReflectionFixture.generated.h"

/** How the fixture picks scenes. */
UENUM(BlueprintType)
enum class EFixtureMode : uint8
{
	/** Nothing is managed. */
	None UMETA(DisplayName = "None"),
	StreamingLevels UMETA(DisplayName = "Streaming levels", ToolTip = "Levels are shown and hidden."),
	Maps,
};

UENUM()
enum class EFixtureWide : int32
{
	Low = -5,
	High = 40 UMETA(Hidden),
};

USTRUCT(BlueprintType)
struct FFixtureEntry
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Entry")
	FString Key;

	UPROPERTY(EditAnywhere, Category = "Entry")
	float Min = 0.0f;

	UPROPERTY(EditAnywhere, Category = "Entry")
	TArray<FString> Options;

	bool operator==(const FFixtureEntry& Other) const
	{
		return Key == Other.Key && Min == Other.Min && Options == Other.Options;
	}
};

/**
 * The base of the fixture classes.
 */
UCLASS(BlueprintType)
class UFixtureBase : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Base")
	int32 BaseValue = 7;
};

UCLASS(Blueprintable, ClassGroup = (Pivora), meta = (BlueprintSpawnableComponent))
class UFixtureObject : public UFixtureBase
{
	GENERATED_BODY()

public:
	// How fast it goes.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Params", meta = (ClampMin = "0", ClampMax = "10"))
	float Speed = 1.5f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Params")
	EFixtureMode Mode = EFixtureMode::StreamingLevels;

	UPROPERTY(VisibleAnywhere, Category = "Params")
	uint8 bFirstFlag : 1;

	UPROPERTY(EditInstanceOnly, Interp, Category = "Params")
	uint8 bSecondFlag : 1;

	UPROPERTY(Transient)
	bool bNative = false;

	UPROPERTY(EditAnywhere, Category = "Params")
	TEnumAsByte<EFixtureMode> ByteMode = EFixtureMode::Maps;

	UPROPERTY(EditAnywhere, Category = "Params")
	uint32 Count = 3;

	UPROPERTY(EditAnywhere, Category = "Params")
	FVector Offset = FVector(1.0f, 2.0f, 3.0f);

	UPROPERTY(EditAnywhere, Category = "Params")
	FColor Tint = FColor(10, 20, 30, 40);

	UPROPERTY(EditAnywhere, Category = "Params")
	TArray<FFixtureEntry> Entries;

	UPROPERTY(EditAnywhere, Category = "Params")
	TSet<FString> Names;

	UPROPERTY(EditAnywhere, Category = "Params")
	FSoftObjectPath Level;

	UPROPERTY()
	UObject* Other = nullptr;

	UPROPERTY()
	TWeakObjectPtr<UObject> WeakOther;

	UPROPERTY()
	TSoftObjectPtr<UFixtureBase> SoftOther;

	UFUNCTION(BlueprintCallable, Category = "Fixture")
	void Refresh() {}

	UFUNCTION(BlueprintPure, Category = "Fixture")
	int32 GetBase() const { return BaseValue; }

	UPROPERTY(EditAnywhere, Category = "Params")
	FName Tag;
};

UCLASS(config = Engine, defaultconfig)
class UFixtureSettings : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Config, Category = "Settings")
	EFixtureMode SceneSelector = EFixtureMode::None;

	UPROPERTY(Config)
	TArray<FString> Paths;

	UPROPERTY(Config)
	float Scale = 1.0f;

	UPROPERTY(Config)
	FVector Origin;
};

// Made first by a test that checks that the class default object reads its config when it is made.
UCLASS(config = Engine)
class UFixtureConfigOnCreate : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Config)
	EFixtureMode SceneSelector = EFixtureMode::None;
};

// Creates a default subobject in its constructor.
UCLASS()
class UFixtureOwner : public UObject
{
	GENERATED_BODY()

public:
	UFixtureOwner();

	UPROPERTY()
	UFixtureBase* Part = nullptr;
};

// A subclass that replaces the class of the owner's subobject.
UCLASS()
class UFixtureOwnerWithObjectPart : public UFixtureOwner
{
	GENERATED_BODY()

public:
	UFixtureOwnerWithObjectPart(const FObjectInitializer& ObjectInitializer);
};

// Looks an asset up with the constructor-time object finder.
UCLASS()
class UFixtureFinder : public UObject
{
	GENERATED_BODY()

public:
	UFixtureFinder();

	UPROPERTY()
	UFixtureObject* Found = nullptr;

	static const TCHAR* PathToFind;
};
