// Base of the scene selectors: owns the schema loaded from the library (or the one-scene default
// schema), checks a scene's parameters against the exposed variables of the scene's objects and
// writes each frame's values into them. The variants decide which scene is current and which
// objects belong to it.
//
// Where a scene's values go (each exposed variable's kind, first value and storage offset) is derived
// once for the scene and its objects and reused every frame; a different scene, schema, object or
// object class derives it again.

#pragma once

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"

#include "PivoraExposedParameters.h"
#include "PivoraRecords.h"

#include "UObject/ObjectKey.h"

class ALevelScriptActor;
class UObject;
class UWorld;

class FPivoraSceneSelector
{
public:
	/** The objects of a scene, in parameter order; null entries are skipped. */
	using FObjectList = TArrayView<UObject* const>;

	FPivoraSceneSelector();
	virtual ~FPivoraSceneSelector();

	FPivoraSceneSelector(const FPivoraSceneSelector&) = delete;
	FPivoraSceneSelector& operator=(const FPivoraSceneSelector&) = delete;

	/** Switches to the scene if needed and writes the frame's parameter values into it. */
	virtual void ApplyScene(UWorld* World, uint32 SceneId) = 0;

	/** Prepares the per-scene state for a freshly loaded schema; false when it does not fit the project. */
	virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) = 0;

	/** Loads the project's schema from the library and hands it to the variant, else builds the default schema. */
	void LoadSchema(UWorld* World);

	/** The loaded schema, or the default schema while none is loaded. */
	const PvSchema& Schema() const;

	/** Fetches the frame's values of the scene and writes them into the objects' exposed variables. */
	void ApplyParameters(uint32 SceneId, FObjectList Objects);

	/** Whether the scene's parameters are exactly the objects' exposed variables, in order. */
	bool ValidateParameters(const PvScene& Scene, FObjectList Objects);

	/** The scene's name, converted from UTF-8; empty when the scene has none. */
	static FString GetSceneName(const PvScene& Scene);

	/** The level blueprint instance of the world's persistent level; null without a world or level. */
	static ALevelScriptActor* GetPersistentScriptActor(UWorld* World);

	/** Whether every count and pointer of the schema the library wrote into Buffer stays inside it; an empty
	 * buffer holds no schema and is sound. */
	static bool IsSchemaBufferSound(const TArray<uint8>& Buffer);

private:
	/** Number of parameters from Parameters (Left of them) the object's variables use, or -1 on a mismatch. */
	int32 ValidateObject(const UObject& Object, const PvParameter* Parameters, uint32 Left);

	/** One exposed variable the scene's values are written into. */
	struct FParameterSlot
	{
		const FProperty* Property;
		/** Of the variable's storage from the start of its object. */
		uint32 Offset;
		/** Of the variable's first value in the frame's values. */
		uint32 ValueIndex;
		/** Of the object in the scene's object list. */
		uint16 ObjectIndex;
		EPivoraParameterKind Kind;
	};

	/** An entry of the object list the layout was derived for, by identity and class. */
	struct FLayoutObject
	{
		const UObject* Object;
		FObjectKey ObjectKey;
		const UClass* Class;
		FObjectKey ClassKey;
	};

	/** Whether the layout was derived for this scene and these objects, of the classes they have now. */
	bool IsLayoutCurrent(uint32 SceneId, const PvScene& Scene, FObjectList Objects) const;

	/** Derives the slots of the scene's values in the objects' exposed variables, in parameter order. */
	void BuildLayout(uint32 SceneId, const PvScene& Scene, FObjectList Objects);

	void ForgetLayout();

	/** Writes the slot's values, with its kind's conversion, into its object. */
	static void WriteSlot(const FParameterSlot& Slot, uint8* Object, const float* Next);

	/** Whether the parameter's key is Name or Name_Suffix, letter case ignored. */
	static bool CheckKey(const FString& Name, const TCHAR* Suffix, const PvParameter& Parameter);

	void BuildDefaultSchema();
	void ReleaseDefaultSchema();

	/** The loaded schema record and everything it points to, as the library wrote it. */
	TArray<uint8> SchemaBuffer;

	/** Used while the buffer is empty; its texts and arrays live on the system heap. */
	PvSchema DefaultSchema;

	/** The values of the frame being applied; kept so that applying a frame allocates nothing. */
	TArray<float> FrameValues;

	/** The layout of the last applied scene; LayoutScene is null while there is none. */
	const PvScene* LayoutScene = nullptr;
	uint32 LayoutSceneId = 0;
	TArray<FLayoutObject> LayoutObjects;
	TArray<FParameterSlot> Slots;
};
