// Material parameter collections, their per-world instances and the blueprint calls that reach them.

#include "Materials/MaterialParameterCollection.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollectionInstance.h"

// Gives each world its own changeable values for a shared set of named scalars and vectors. The
// collection holds the names and defaults; SetCollection copies the defaults into an instance, and
// later writes touch only that instance. The library calls find the instance through the context
// object's world, forward to it, and log a warning when it refuses the name. The collection
// decides which names exist, so it is consulted on each read and write.
DEFINE_LOG_CATEGORY_STATIC(LogMaterialParameterCollection, Log, All);

// A linear search that returns the first entry with this name, or null. The pointer refers into
// the collection's own array, so it must not be kept across changes to that array.
const FCollectionScalarParameter* UMaterialParameterCollection::GetScalarParameterByName(FName ParameterName) const
{
	return ScalarParameters.FindByPredicate([ParameterName](const FCollectionScalarParameter& Parameter)
	                                        { return Parameter.ParameterName == ParameterName; });
}

const FCollectionVectorParameter* UMaterialParameterCollection::GetVectorParameterByName(FName ParameterName) const
{
	return VectorParameters.FindByPredicate([ParameterName](const FCollectionVectorParameter& Parameter)
	                                        { return Parameter.ParameterName == ParameterName; });
}

// Binds the instance to a collection and world and starts over from the defaults: values set
// before are lost, even when the same collection is passed again. A null collection leaves the
// instance empty, and then the getters and setters return false.
void UMaterialParameterCollectionInstance::SetCollection(UMaterialParameterCollection* InCollection, UWorld* InWorld)
{
	Collection = InCollection;
	World = InWorld;
	ScalarParameterValues.Reset();
	VectorParameterValues.Reset();
	if (!Collection)
	{
		return;
	}
	for (const FCollectionScalarParameter& Parameter : Collection->ScalarParameters)
	{
		// Values are copied, so a default edited later in the collection does not reach this
		// instance until SetCollection runs again.
		ScalarParameterValues.Add(Parameter.ParameterName, Parameter.DefaultValue);
	}
	for (const FCollectionVectorParameter& Parameter : Collection->VectorParameters)
	{
		VectorParameterValues.Add(Parameter.ParameterName, Parameter.DefaultValue);
	}
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float ParameterValue)
{
	const FCollectionScalarParameter* Parameter =
	    Collection ? Collection->GetScalarParameterByName(ParameterName) : nullptr;
	// The collection is asked first so that a misspelt name is refused instead of adding a value
	// that no parameter stands for.
	if (!Parameter)
	{
		return false;
	}
	ScalarParameterValues.Add(Parameter->ParameterName, ParameterValue);
	return true;
}

bool UMaterialParameterCollectionInstance::SetVectorParameterValue(FName ParameterName,
                                                                   const FLinearColor& ParameterValue)
{
	const FCollectionVectorParameter* Parameter =
	    Collection ? Collection->GetVectorParameterByName(ParameterName) : nullptr;
	if (!Parameter)
	{
		return false;
	}
	VectorParameterValues.Add(Parameter->ParameterName, ParameterValue);
	return true;
}

// Needs the name in both the collection and the instance's values. On false OutParameterValue is
// left untouched, so callers can put a fallback in it first, as the library getters do with zero.
bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const
{
	const FCollectionScalarParameter* Parameter =
	    Collection ? Collection->GetScalarParameterByName(ParameterName) : nullptr;
	// A parameter added to the collection after SetCollection has no value here until one is set,
	// so the lookup can fail even for a name the collection knows.
	const float* Value = Parameter ? ScalarParameterValues.Find(Parameter->ParameterName) : nullptr;
	if (!Value)
	{
		return false;
	}
	OutParameterValue = *Value;
	return true;
}

// Follows the scalar getter's rule: the output is written only on success. The scene capture
// relies on this to keep the collection's default colour.
bool UMaterialParameterCollectionInstance::GetVectorParameterValue(FName ParameterName,
                                                                   FLinearColor& OutParameterValue) const
{
	const FCollectionVectorParameter* Parameter =
	    Collection ? Collection->GetVectorParameterByName(ParameterName) : nullptr;
	const FLinearColor* Value = Parameter ? VectorParameterValues.Find(Parameter->ParameterName) : nullptr;
	if (!Value)
	{
		return false;
	}
	OutParameterValue = *Value;
	return true;
}

namespace
{
	UMaterialParameterCollectionInstance* InstanceFor(UObject* WorldContextObject,
	                                                  UMaterialParameterCollection* Collection)
	{
		UWorld* World =
		    GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
		            : (WorldContextObject ? WorldContextObject->GetWorld() : nullptr);
		// Null when either the world or the collection is missing, which the callers treat as
		// nothing to do.
		return World && Collection ? World->GetParameterCollectionInstance(Collection) : nullptr;
	}

	void LogUnknownParameter(const UMaterialParameterCollection* Collection, FName ParameterName)
	{
		UE_LOG(LogMaterialParameterCollection, Warning, TEXT("Invalid parameter '%s' for collection '%s'"),
		       *ParameterName.ToString(), Collection ? *Collection->GetPathName() : TEXT("None"));
	}
} // namespace

void UKismetMaterialLibrary::SetScalarParameterValue(UObject* WorldContextObject,
                                                     UMaterialParameterCollection* Collection, FName ParameterName,
                                                     float ParameterValue)
{
	UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection);
	// The warning is for a name the instance refuses. With no instance the call ends without this
	// message, since the name was never tested.
	if (Instance && !Instance->SetScalarParameterValue(ParameterName, ParameterValue))
	{
		LogUnknownParameter(Collection, ParameterName);
	}
}

void UKismetMaterialLibrary::SetVectorParameterValue(UObject* WorldContextObject,
                                                     UMaterialParameterCollection* Collection, FName ParameterName,
                                                     const FLinearColor& ParameterValue)
{
	UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection);
	if (Instance && !Instance->SetVectorParameterValue(ParameterName, ParameterValue))
	{
		LogUnknownParameter(Collection, ParameterName);
	}
}

float UKismetMaterialLibrary::GetScalarParameterValue(UObject* WorldContextObject,
                                                      UMaterialParameterCollection* Collection, FName ParameterName)
{
	// Returned as it is when the instance or the parameter is missing, so zero can mean either a
	// failure or a real value.
	float Value = 0.0f;
	UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection);
	if (Instance && !Instance->GetScalarParameterValue(ParameterName, Value))
	{
		LogUnknownParameter(Collection, ParameterName);
	}
	return Value;
}

FLinearColor UKismetMaterialLibrary::GetVectorParameterValue(UObject* WorldContextObject,
                                                             UMaterialParameterCollection* Collection,
                                                             FName ParameterName)
{
	// The fallback has zero alpha as well, not the opaque black a caller might expect.
	FLinearColor Value(0.0f, 0.0f, 0.0f, 0.0f);
	UMaterialParameterCollectionInstance* Instance = InstanceFor(WorldContextObject, Collection);
	if (Instance && !Instance->GetVectorParameterValue(ParameterName, Value))
	{
		LogUnknownParameter(Collection, ParameterName);
	}
	return Value;
}
