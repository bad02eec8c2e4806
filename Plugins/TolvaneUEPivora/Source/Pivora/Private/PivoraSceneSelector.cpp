// Schema loading, validation and parameter application shared by the scene selectors.

#include "PivoraSceneSelector.h"

#include "PivoraBufferBounds.h"
#include "PivoraExposedParameters.h"
#include "PivoraLink.h"
#include "PivoraLog.h"
#include "PVUCHelpers.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Math/Color.h"
#include "Math/Vector.h"
#include "Misc/Paths.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

#include <cstdlib>
#include <cstring>

namespace
{
	// With 3, two too-small answers lead to a retry and the third is handled as an ordinary error.
	constexpr uint32 MaxBufferTooSmallFailures = 3;
} // namespace

FPivoraSceneSelector::FPivoraSceneSelector()
{
	// Zero counts and null pointers let ReleaseDefaultSchema run on a record that was never built.
	memset(&DefaultSchema, 0, sizeof(DefaultSchema));
}

FPivoraSceneSelector::~FPivoraSceneSelector()
{
	// Only the default schema needs freeing by hand; the loaded one lives inside SchemaBuffer,
	// which frees itself.
	ReleaseDefaultSchema();
}

FString FPivoraSceneSelector::GetSceneName(const PvScene& Scene)
{
	// The converted text is a temporary that lasts only for this expression, so it is copied into
	// an FString at once.
	return Scene.name ? FString(UTF8_TO_TCHAR(Scene.name)) : FString();
}

ALevelScriptActor* FPivoraSceneSelector::GetPersistentScriptActor(UWorld* World)
{
	return World && World->PersistentLevel ? World->PersistentLevel->GetLevelScriptActor() : nullptr;
}

const PvSchema& FPivoraSceneSelector::Schema() const
{
	// The reference points into SchemaBuffer or DefaultSchema, so it and any PvScene taken from it
	// must not be kept across a LoadSchema call.
	return SchemaBuffer.Num() > 0 ? *reinterpret_cast<const PvSchema*>(SchemaBuffer.GetData()) : DefaultSchema;
}

void FPivoraSceneSelector::LoadSchema(UWorld* World)
{
	// The layout is recognised by the address of its PvScene, and a new schema can land at the old
	// address. Dropping the layout first keeps slots of the old schema from being used with the
	// new one.
	ForgetLayout();
	PivoraLink& Link = PivoraLink::instance();
	if (!Link.isAvailable())
	{
		UE_LOG(LogPivora, Error, TEXT("Unable to load schema - Pivora library unavailable"));
		SchemaBuffer.Empty();
		BuildDefaultSchema();
		return;
	}

	// Held in a named variable because the converter owns the UTF-8 text that Get() points to, and
	// that text has to outlive every loadSchema call below.
	const FTCHARToUTF8 ProjectPath(*FPaths::GetProjectFilePath());
	uint32 Size = 0;
	// Called without a buffer to learn the size. The result is not looked at here: the call in the
	// loop reports any error.
	Link.loadSchema(ProjectPath.Get(), nullptr, &Size);

	uint32 Failures = 0;
	for (;;)
	{
		// TArray counts in int32, so a larger size would turn negative in the cast below.
		if (Size > uint32(MAX_int32))
		{
			UE_LOG(LogPivora, Error, TEXT("Unable to load schema - malformed schema of %u bytes"), Size);
			break;
		}
		SchemaBuffer.SetNumZeroed(int32(Size));
		const PvError Result =
		    Link.loadSchema(ProjectPath.Get(), reinterpret_cast<PvSchema*>(SchemaBuffer.GetData()), &Size);
		// The call also receives Size, so another pass resizes the buffer to whatever Size holds
		// now. The failure limit keeps a size that never settles from looping forever on the
		// game's time.
		if (Result == PvError::BufferTooSmall && ++Failures < MaxBufferTooSmallFailures)
		{
			continue;
		}
		if (Result != PvError::Success)
		{
			UE_LOG(LogPivora, Error, TEXT("Unable to load schema - error %d"), int32(Result));
			break;
		}
		// Has to come before Schema() is handed out, since the variant follows the record's
		// pointers without checking them again.
		if (!IsSchemaBufferSound(SchemaBuffer))
		{
			UE_LOG(LogPivora, Error, TEXT("Unable to load schema - malformed schema of %u bytes"),
			       uint32(SchemaBuffer.Num()));
			break;
		}
		if (OnSchemaLoaded(World, Schema()))
		{
			return;
		}
		UE_LOG(LogPivora, Error, TEXT("Incomptible schema"));
		break;
	}

	// Every failure that breaks out of the loop ends here. Emptying the buffer is what makes
	// Schema() switch to the default record, which is then given to the library so that both sides
	// describe the same scenes.
	SchemaBuffer.Empty();
	BuildDefaultSchema();
	const PvError Result = Link.setSchema(&DefaultSchema);
	if (Result != PvError::Success)
	{
		UE_LOG(LogPivora, Error, TEXT("Unable to set default schema - error %d"), int32(Result));
	}
}

bool FPivoraSceneSelector::IsSchemaBufferSound(const TArray<uint8>& Buffer)
{
	if (Buffer.Num() == 0)
	{
		return true;
	}
	// The fixed part of the record must fit and be aligned before any of its fields may be read
	// through the cast.
	if (uint32(Buffer.Num()) < sizeof(PvSchema) ||
	    reinterpret_cast<uintptr_t>(Buffer.GetData()) % alignof(PvSchema) != 0)
	{
		return false;
	}

	const FPivoraBufferBounds Bounds(Buffer);
	const PvSchema& Loaded = *reinterpret_cast<const PvSchema*>(Buffer.GetData());
	// Checks go from the outside in: the scene array is proven to lie in the buffer before a scene
	// is read, and a scene's parameter array before a parameter is read. Reordering them would
	// dereference unchecked pointers.
	if (!Bounds.HoldsTexts(Loaded.channels, Loaded.nChannels) ||
	    !Bounds.HoldsArray(Loaded.scenes.scenes, Loaded.scenes.nScenes, sizeof(PvScene), alignof(PvScene)))
	{
		return false;
	}
	for (uint32 SceneIndex = 0; SceneIndex < Loaded.scenes.nScenes; ++SceneIndex)
	{
		const PvScene& Scene = Loaded.scenes.scenes[SceneIndex];
		if (!Bounds.HoldsText(Scene.name) ||
		    !Bounds.HoldsArray(Scene.parameters, Scene.nParameters, sizeof(PvParameter), alignof(PvParameter)))
		{
			return false;
		}
		for (uint32 ParameterIndex = 0; ParameterIndex < Scene.nParameters; ++ParameterIndex)
		{
			const PvParameter& Parameter = Scene.parameters[ParameterIndex];
			if (!Bounds.HoldsText(Parameter.group) || !Bounds.HoldsText(Parameter.displayName) ||
			    !Bounds.HoldsText(Parameter.key) || !Bounds.HoldsTexts(Parameter.options, Parameter.nOptions))
			{
				return false;
			}
		}
	}
	return true;
}

void FPivoraSceneSelector::BuildDefaultSchema()
{
	ReleaseDefaultSchema();
	// calloc leaves the parameter count at 0 and the unused pointers null. Name and array come
	// from strdup and calloc because ReleaseDefaultSchema returns them with free.
	PvScene* Scene = static_cast<PvScene*>(calloc(1, sizeof(PvScene)));
	check(Scene != nullptr);
	Scene->name = strdup("Default");
	DefaultSchema.scenes.nScenes = 1;
	DefaultSchema.scenes.scenes = Scene;
}

void FPivoraSceneSelector::ReleaseDefaultSchema()
{
	// Frees from the innermost texts outwards, as each array is needed to reach what it points to.
	// For the record BuildDefaultSchema makes, only the scene's name and the scene array are
	// really allocated; the other loops run zero times and free ignores null.
	for (uint32 SceneIndex = 0; SceneIndex < DefaultSchema.scenes.nScenes; ++SceneIndex)
	{
		PvScene& Scene = DefaultSchema.scenes.scenes[SceneIndex];
		for (uint32 ParameterIndex = 0; ParameterIndex < Scene.nParameters; ++ParameterIndex)
		{
			PvParameter& Parameter = Scene.parameters[ParameterIndex];
			for (uint32 OptionIndex = 0; OptionIndex < Parameter.nOptions; ++OptionIndex)
			{
				free(const_cast<char*>(Parameter.options[OptionIndex]));
			}
			free(Parameter.options);
			free(const_cast<char*>(Parameter.group));
			free(const_cast<char*>(Parameter.displayName));
			free(const_cast<char*>(Parameter.key));
		}
		free(Scene.parameters);
		free(const_cast<char*>(Scene.name));
	}
	free(DefaultSchema.scenes.scenes);
	for (uint32 ChannelIndex = 0; ChannelIndex < DefaultSchema.nChannels; ++ChannelIndex)
	{
		free(const_cast<char*>(DefaultSchema.channels[ChannelIndex]));
	}
	free(DefaultSchema.channels);
	// Clears the freed pointers and counts, so a second release, such as the destructor's after a
	// rebuild, finds nothing to free twice.
	memset(&DefaultSchema, 0, sizeof(DefaultSchema));
}

void FPivoraSceneSelector::ApplyParameters(uint32 SceneId, FObjectList Objects)
{
	checkf(SceneId < Schema().scenes.nScenes, TEXT("sceneId < Schema().scenes.nScenes"));
	const PvScene& Scene = Schema().scenes.scenes[SceneId];

	// Reset keeps the allocation, so once the array has grown to the largest scene no further
	// frame allocates.
	FrameValues.Reset(int32(Scene.nParameters));
	FrameValues.AddZeroed(int32(Scene.nParameters));
	// The size is in bytes and widened before multiplying, so a large parameter count cannot wrap
	// in 32 bits.
	const PvError Result = PivoraLink::instance().getFrameParameters(Scene.key, FrameValues.GetData(),
	                                                                 uint64(Scene.nParameters) * sizeof(float));
	if (Result != PvError::Success)
	{
		UE_LOG(LogPivora, Error, TEXT("Unable to get float frame parameters - %d"), int32(Result));
		// Leaves before anything is written, so the objects keep the values they had.
		return;
	}

	if (!IsLayoutCurrent(SceneId, Scene, Objects))
	{
		BuildLayout(SceneId, Scene, Objects);
	}
	const float* Values = FrameValues.GetData();
	for (const FParameterSlot& Slot : Slots)
	{
		// The object is never null here: BuildLayout makes no slots for null entries, and a
		// current layout has its nulls at the same indices.
		WriteSlot(Slot, reinterpret_cast<uint8*>(Objects[Slot.ObjectIndex]), Values + Slot.ValueIndex);
	}
}

bool FPivoraSceneSelector::IsLayoutCurrent(uint32 SceneId, const PvScene& Scene, FObjectList Objects) const
{
	// After ForgetLayout LayoutScene is null, which no scene's address equals, so the next frame
	// always rebuilds.
	if (LayoutScene != &Scene || LayoutSceneId != SceneId || LayoutObjects.Num() != Objects.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < Objects.Num(); ++Index)
	{
		const UObject* Object = Objects[Index];
		const FLayoutObject& Known = LayoutObjects[Index];
		if (Object != Known.Object)
		{
			return false;
		}
		// A pointer can be reused by a newer object or class: their keys tell them apart.
		if (Object && (Object->GetClass() != Known.Class || FObjectKey(Object) != Known.ObjectKey ||
		               FObjectKey(Known.Class) != Known.ClassKey))
		{
			return false;
		}
	}
	return true;
}

void FPivoraSceneSelector::BuildLayout(uint32 SceneId, const PvScene& Scene, FObjectList Objects)
{
	// Slots store the object index in 16 bits, so the highest index is 65535 and at most 65536
	// objects fit.
	check(Objects.Num() <= int32(MAX_uint16) + 1);
	LayoutScene = &Scene;
	LayoutSceneId = SceneId;
	LayoutObjects.Reset(Objects.Num());
	Slots.Reset();

	const uint32 NumValues = Scene.nParameters;
	// Runs on across all objects, because the scene's values form one sequence: if the first
	// object takes 3 values, the second starts at value 3. The walk must visit properties in the
	// order ValidateObject does, which is why both use ForEachProperty.
	uint32 Index = 0;
	for (int32 ObjectIndex = 0; ObjectIndex < Objects.Num(); ++ObjectIndex)
	{
		const UObject* Object = Objects[ObjectIndex];
		const UClass* Class = Object ? Object->GetClass() : nullptr;
		// Null entries are recorded too, so that LayoutObjects lines up index by index with the
		// list IsLayoutCurrent compares.
		LayoutObjects.Add({Object, FObjectKey(Object), Class, FObjectKey(Class)});
		if (!Object)
		{
			continue;
		}
		PivoraExposedParameters::ForEachProperty(
		    Class,
		    [&](const FProperty& Property, EPivoraParameterKind Kind)
		    {
			    const uint32 Count = uint32(PivoraExposedParameters::GetNumValues(Kind));
			    // Testing Index first also keeps the subtraction below from wrapping. A kind that
			    // takes no values gets no slot and moves nothing.
			    if (Count == 0 || Index >= NumValues)
			    {
				    return;
			    }
			    // With 5 values and Index at 3, a vector needs 3 but only 2 are left. Index then
			    // jumps to 5, so a later float is skipped too instead of taking value 3, which was
			    // meant for the vector.
			    if (Count > NumValues - Index)
			    {
				    // The objects expose more than the scene's values: nothing beyond the values is read.
				    Index = NumValues;
				    return;
			    }
			    const uint8* Storage = Property.ContainerPtrToValuePtr<uint8>(Object);
			    // An offset rather than a pointer is stored; WriteSlot adds it to the object's
			    // address each frame.
			    const uint32 Offset = uint32(Storage - reinterpret_cast<const uint8*>(Object));
			    Slots.Add({&Property, Offset, Index, uint16(ObjectIndex), Kind});
			    Index += Count;
		    });
	}
}

void FPivoraSceneSelector::ForgetLayout()
{
	LayoutScene = nullptr;
	LayoutObjects.Reset();
	Slots.Reset();
}

void FPivoraSceneSelector::WriteSlot(const FParameterSlot& Slot, uint8* Object, const float* Next)
{
	using PivoraExposedParameters::ToColorChannel;
	void* Storage = Object + Slot.Offset;
	switch (Slot.Kind)
	{
	case EPivoraParameterKind::Bool:
		// Any nonzero value, such as 0.5 or -1, is true; NaN fails both comparisons and gives
		// false. The write goes through the property because a bool may be a single bit of a
		// shared byte.
		static_cast<const FBoolProperty*>(Slot.Property)->SetPropertyValue(Storage, Next[0] < 0.0f || Next[0] > 0.0f);
		break;
	case EPivoraParameterKind::Byte:
		*static_cast<uint8*>(Storage) = PivoraExposedParameters::ToByte(Next[0]);
		break;
	case EPivoraParameterKind::Int:
		*static_cast<int32*>(Storage) = PivoraExposedParameters::ToInt(Next[0]);
		break;
	case EPivoraParameterKind::Float:
		*static_cast<float*>(Storage) = Next[0];
		break;
	case EPivoraParameterKind::Vector:
		*static_cast<FVector*>(Storage) = FVector(Next[0], Next[1], Next[2]);
		break;
	case EPivoraParameterKind::Color:
		*static_cast<FColor*>(Storage) =
		    FColor(ToColorChannel(Next[0]), ToColorChannel(Next[1]), ToColorChannel(Next[2]), ToColorChannel(Next[3]));
		break;
	case EPivoraParameterKind::LinearColor:
		*static_cast<FLinearColor*>(Storage) = FLinearColor(Next[0], Next[1], Next[2], Next[3]);
		break;
	default:
		break;
	}
}

bool FPivoraSceneSelector::ValidateParameters(const PvScene& Scene, FObjectList Objects)
{
	uint32 Used = 0;
	for (UObject* Object : Objects)
	{
		if (!Object)
		{
			continue;
		}
		// Each object is given only what the earlier ones left: with 5 parameters and 3 used, the
		// next starts at parameter 3 with 2 left. ValidateObject never uses more than it is given,
		// so the subtraction cannot wrap.
		const int32 Count = ValidateObject(*Object, Scene.parameters + Used, Scene.nParameters - Used);
		if (Count < 0)
		{
			UE_LOG(LogPivora, Error, TEXT("Schema validation failed for actor '%s'"), *Object->GetName());
			return false;
		}
		Used += uint32(Count);
	}
	// Parameters left without a variable fail the scene as well; the match must be exact in both
	// directions.
	if (Used < Scene.nParameters)
	{
		UE_LOG(LogPivora, Error, TEXT("Unexpected extra parameters in schema"));
		return false;
	}
	return true;
}

int32 FPivoraSceneSelector::ValidateObject(const UObject& Object, const PvParameter* Parameters, uint32 Left)
{
	uint32 Used = 0;
	bool bMismatch = false;
	PivoraExposedParameters::ForEachProperty(
	    Object.GetClass(),
	    [&](const FProperty& Property, EPivoraParameterKind Kind)
	    {
		    // A return leaves only this callback, not the walk, so the flag makes the remaining
		    // properties pass without being checked or logged.
		    if (bMismatch)
		    {
			    return;
		    }
		    const FString Name = Property.GetName();
		    const TCHAR* Logged = nullptr;
		    switch (Kind)
		    {
		    case EPivoraParameterKind::Unexposed:
			    UE_LOG(LogPivora, Verbose, TEXT("Unexposed property: %s"), *Name);
			    // These three kinds use no parameter and are not a mismatch; the walk goes on with
			    // the next property.
			    return;
		    case EPivoraParameterKind::UnknownStruct:
			    UE_LOG(LogPivora, Warning, TEXT("Unknown struct property: %s"), *Name);
			    return;
		    case EPivoraParameterKind::Unsupported:
			    UE_LOG(LogPivora, Warning, TEXT("Unsupported exposed property: %s"), *Name);
			    return;
		    case EPivoraParameterKind::Bool:
			    Logged = TEXT("bool");
			    break;
		    case EPivoraParameterKind::Byte:
		    case EPivoraParameterKind::Int:
			    Logged = TEXT("int");
			    break;
		    case EPivoraParameterKind::Float:
			    Logged = TEXT("float");
			    break;
		    case EPivoraParameterKind::Vector:
			    Logged = TEXT("vector");
			    break;
		    case EPivoraParameterKind::Color:
			    Logged = TEXT("colour");
			    break;
		    case EPivoraParameterKind::LinearColor:
			    Logged = TEXT("linear colour");
			    break;
		    }
		    UE_LOG(LogPivora, Log, TEXT("Exposed %s property: %s"), Logged, *Name);

		    const uint32 Count = uint32(PivoraExposedParameters::GetNumValues(Kind));
		    // Tested before Parameters is indexed. With 4 left and 2 used, a vector would need 5,
		    // so the object fails without reading past the scene's array.
		    if (Used + Count > Left)
		    {
			    if (Count == 1)
			    {
				    UE_LOG(LogPivora, Error, TEXT("Property %s not exposed in schema"), *Name);
			    }
			    else
			    {
				    UE_LOG(LogPivora, Error, TEXT("Properties for %s not exposed in schema"), *Name);
			    }
			    bMismatch = true;
			    return;
		    }
		    // A variable of several values has one parameter per part, each with its own suffix,
		    // and the parts must follow one another in order.
		    for (uint32 Part = 0; Part < Count; ++Part)
		    {
			    if (!CheckKey(Name, PivoraExposedParameters::GetSuffix(Kind, int32(Part)), Parameters[Used + Part]))
			    {
				    bMismatch = true;
				    return;
			    }
		    }
		    Used += Count;
	    });
	// 0 is a valid result, for an object with no exposed variables, so a mismatch needs a negative
	// value.
	return bMismatch ? -1 : int32(Used);
}

bool FPivoraSceneSelector::CheckKey(const FString& Name, const TCHAR* Suffix, const PvParameter& Parameter)
{
	const FString Expected = PivoraExposedParameters::MakeKey(Name, Suffix);
	const FString Key = PVUCHelpers::FromLibraryText(Parameter.key);
	if (Key.Equals(Expected, ESearchCase::IgnoreCase))
	{
		return true;
	}
	UE_LOG(LogPivora, Error, TEXT("Parameter mismatch - expected %s, got %s"), *Key, *Expected);
	return false;
}
