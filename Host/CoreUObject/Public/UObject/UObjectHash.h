// Stands in for the engine's UObject/UObjectHash.h: queries over the live objects by class and by outer.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;

// Live objects of ClassToLookFor (and its subclasses), in the order of the object array; pending-kill
// objects and objects with ExcludeFlags are left out.
COREUOBJECT_API void GetObjectsOfClass(const UClass* ClassToLookFor, TArray<UObject*>& Results,
                                       bool bIncludeDerivedClasses = true,
                                       EObjectFlags ExcludeFlags = RF_ClassDefaultObject,
                                       EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API void ForEachObjectOfClass(const UClass* ClassToLookFor, TFunctionRef<void(UObject*)> Operation,
                                          bool bIncludeDerivedClasses = true,
                                          EObjectFlags ExcludeFlags = RF_ClassDefaultObject,
                                          EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
// The objects whose outer is Outer (and, with bIncludeNestedObjects, their inners in turn).
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results,
                                         bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags,
                                         EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API void ForEachObjectWithOuter(const UObject* Outer, TFunctionRef<void(UObject*)> Operation,
                                            bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags,
                                            EInternalObjectFlags ExclusionInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API UObject* FindObjectWithOuter(const UObject* Outer, const UClass* ClassToLookFor = nullptr,
                                             FName NameToLookFor = NAME_None);
COREUOBJECT_API void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive = true);
