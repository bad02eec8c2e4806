/*
 * Gives array and set properties their work on values: text export and import, construction,
 * copying, comparison and reference reporting. Neither property knows its element type at compile
 * time, so container work goes through operations supplied for the concrete type, and element work
 * goes through the inner property. A short-lived helper wraps one container for the length of a
 * call. Both kinds share the bracketed list format of ExportList and ImportList. Sets need extra
 * steps, because an element's place depends on its value: elements are parsed outside the set, and
 * the helper's pointer list is rebuilt after each change.
 */
#include "UObject/UnrealType.h"

#include "PropertyText.h"
#include "UObject/GCObject.h"

using namespace HostPropertyText;

IMPLEMENT_FIELD(FArrayProperty)
IMPLEMENT_FIELD(FSetProperty)

namespace
{
	// Writes "(a,b,...)": the Num elements ElementAt gives, each as ElementProperty writes it when delimited.
	template <typename FunctionType>
	void ExportList(FString& ValueStr, const FProperty* ElementProperty, int32 Num, FunctionType&& ElementAt,
	                UObject* Parent, int32 PortFlags, UObject* ExportRootScope)
	{
		ValueStr += TEXT("(");
		for (int32 Index = 0; Index < Num; ++Index)
		{
			// The separator goes before every element except the first, so three elements give
			// "(1,2,3)" and none give "()".
			if (Index)
			{
				ValueStr += TEXT(",");
			}
			// The importers pass the same PPF_Delimited flag, so both directions agree on how an
			// element looks inside a list.
			ElementProperty->ExportTextItem(ValueStr, ElementAt(Index), nullptr, Parent, PortFlags | PPF_Delimited,
			                                ExportRootScope);
		}
		ValueStr += TEXT(")");
	}

	// Reads "(a,b,...)" calling ReadElement for each element; null when malformed.
	template <typename FunctionType> const TCHAR* ImportList(const TCHAR* Buffer, FunctionType&& ReadElement)
	{
		Buffer = SkipSpaces(Buffer);
		if (*Buffer != '(')
		{
			return nullptr;
		}
		++Buffer;
		Buffer = SkipSpaces(Buffer);
		// The empty list must be caught here, because the loop below reads an element before it
		// looks for the closing bracket.
		if (*Buffer == ')')
		{
			return Buffer + 1;
		}
		for (;;)
		{
			// ReadElement gets the first non-space character of an element and must return the
			// position just after what it used. For "(1, 2)" it is called at "1" and at "2", and
			// the function then returns the position after ")".
			Buffer = ReadElement(SkipSpaces(Buffer));
			if (!Buffer)
			{
				return nullptr;
			}
			Buffer = SkipSpaces(Buffer);
			if (*Buffer == ',')
			{
				++Buffer;
				continue;
			}
			if (*Buffer == ')')
			{
				return Buffer + 1;
			}
			// Anything but a comma or a bracket is malformed, including the end of the string in a
			// cut-off "(1,2".
			return nullptr;
		}
	}
} // namespace

FArrayProperty::FArrayProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
                               EPropertyFlags InFlags, const FScriptArrayOps* InArrayOps, int32 InArraySize,
                               int32 InArrayAlignment)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags), ArrayOps(InArrayOps),
      ArrayAlignment(InArrayAlignment)
{
	// This is the size of the array object itself, used to step between the slots of a fixed-size
	// property. The stride between the array's elements is Inner->ElementSize.
	ElementSize = InArraySize;
}

FArrayProperty::~FArrayProperty()
{
	delete Inner;
}

// Takes ownership of Property, which the destructor deletes. A second call would lose the first
// inner property, hence the check.
void FArrayProperty::AddCppProperty(FProperty* Property)
{
	checkf(!Inner, TEXT("Array property %s already has an inner property"), *GetName());
	Inner = Property;
}

FString FArrayProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (ExtendedTypeText && Inner)
	{
		*ExtendedTypeText = FString(TEXT("<")) + Inner->GetCPPType() + TEXT(">");
	}
	return TEXT("TArray");
}

void FArrayProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                    UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptArrayHelper Helper(this, PropertyValue);
	ExportList(
	    ValueStr, Inner, Helper.Num(), [&](int32 Index) { return Helper.GetRawPtr(Index); }, Parent, PortFlags,
	    ExportRootScope);
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                                 FOutputDevice* ErrorText) const
{
	FScriptArrayHelper Helper(this, Data);
	// Emptied first so that the text replaces the old content instead of adding to it. If the text
	// is malformed, the elements read up to that point stay in the array.
	Helper.EmptyValues();
	return ImportList(Buffer,
	                  [&](const TCHAR* Element) -> const TCHAR*
	                  {
		                  // The slot is added before parsing so the element can be read in place.
		                  // Its address is taken after the add, since growing an array can move
		                  // its storage.
		                  const int32 Index = Helper.AddValue();
		                  return Inner->ImportText(Element, Helper.GetRawPtr(Index), PortFlags | PPF_Delimited,
		                                           OwnerObject, ErrorText);
	                  });
}

void FArrayProperty::CollectReferences(void* Value, FReferenceCollector& Collector) const
{
	FScriptArrayHelper Helper(this, Value);
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		// Passes the address inside the array, so a reference the collector changes is changed in
		// the array itself.
		Inner->CollectReferences(Helper.GetRawPtr(Index), Collector);
	}
}

void FArrayProperty::InitializeValueInternal(void* Dest) const
{
	checkf(ConstructArray, TEXT("Array property %s has no container operations"), *GetName());
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		// Dest holds ArrayDim array objects side by side: with ArrayDim 3 and ElementSize 16 they
		// start at bytes 0, 16 and 32.
		ConstructArray((uint8*)Dest + Index * ElementSize);
	}
}

void FArrayProperty::DestroyValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		DestructArray((uint8*)Dest + Index * ElementSize);
	}
}

void FArrayProperty::ClearValueInternal(void* Data) const
{
	ArrayOps->SetNum(Data, 0);
}

// Count is the number of whole array objects to copy, not of elements within one.
void FArrayProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		CopyArray((uint8*)Dest + Index * ElementSize, (const uint8*)Src + Index * ElementSize);
	}
}

bool FArrayProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper HelperA(this, A);
	// A null B stands for an empty array, so A matches it when it has no elements.
	if (!B)
	{
		return HelperA.Num() == 0;
	}
	FScriptArrayHelper HelperB(this, B);
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	// Order counts here, unlike in the set comparison: (1,2) and (2,1) differ.
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		if (!Inner->Identical(HelperA.GetRawPtr(Index), HelperB.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

// Holds a pointer to the caller's array, not a copy. The cast lets one helper serve readers and
// writers, so code that starts from a const value must keep to the reading calls. The check covers
// the later methods, which use ArrayOps without testing it.
FScriptArrayHelper::FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
    : Property(InProperty), Array(const_cast<void*>(InArray))
{
	checkf(Property->ArrayOps, TEXT("Array property %s has no container operations"), *Property->GetName());
}

// Returns null for an empty array. Otherwise the caller must keep Index below Num, as it is not
// tested. With 4-byte elements, index 3 lies 12 bytes after the start.
uint8* FScriptArrayHelper::GetRawPtr(int32 Index)
{
	if (!Num())
	{
		return nullptr;
	}
	return (uint8*)Property->ArrayOps->GetData(Array) + Index * Property->Inner->ElementSize;
}

// Returns the index of the first new element: adding 2 to an array of 5 returns 5, and the new
// ones are 5 and 6.
int32 FScriptArrayHelper::AddValues(int32 Count)
{
	const int32 OldNum = Num();
	Resize(OldNum + Count);
	return OldNum;
}

FSetProperty::FSetProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset,
                           EPropertyFlags InFlags, const FScriptSetOps* InSetOps, int32 InSetSize, int32 InSetAlignment)
    : FProperty(StaticClass(), InOwner, InName, InObjectFlags, InOffset, InFlags), SetOps(InSetOps),
      SetAlignment(InSetAlignment)
{
	// As for arrays, the size of the set object, not of one element.
	ElementSize = InSetSize;
}

FSetProperty::~FSetProperty()
{
	delete ElementProp;
}

// Ownership passes to this property, so it may be given an element property just once.
void FSetProperty::AddCppProperty(FProperty* Property)
{
	checkf(!ElementProp, TEXT("Set property %s already has an element property"), *GetName());
	ElementProp = Property;
}

FString FSetProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (ExtendedTypeText && ElementProp)
	{
		*ExtendedTypeText = FString(TEXT("<")) + ElementProp->GetCPPType() + TEXT(">");
	}
	return TEXT("TSet");
}

void FSetProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
                                  UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptSetHelper Helper(this, PropertyValue);
	ExportList(
	    ValueStr, ElementProp, Helper.Num(), [&](int32 Index) { return Helper.GetElementPtr(Index); }, Parent,
	    PortFlags, ExportRootScope);
}

namespace
{
	// One element value of the set's element type, constructed and destroyed around its use.
	struct FElementScratch
	{
		// The 64 spare bytes leave room to move Value forward to an aligned address: with
		// alignment 16 and a buffer starting 8 bytes past a multiple of 16, it moves 8 bytes. The
		// max with 1 avoids a remainder by zero. The element is constructed only once its final
		// address is known.
		explicit FElementScratch(const FProperty* InProperty)
		    : Property(InProperty), Storage((size_t)InProperty->ElementSize + 64, 0)
		{
			Value = Storage.data();
			while ((UPTRINT)Value % (UPTRINT)std::max(1, Property->GetMinAlignment()))
			{
				++Value;
			}
			Property->InitializeValue(Value);
		}
		// Runs before Storage is released, so the element is destroyed while its memory still
		// exists.
		~FElementScratch() { Property->DestroyValue(Value); }
		const FProperty* Property;
		std::vector<uint8> Storage;
		// Points into Storage, so Storage must not be resized and the struct must not be copied
		// while the element lives.
		uint8* Value;
	};
} // namespace

const TCHAR* FSetProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
                                               FOutputDevice* ErrorText) const
{
	FScriptSetHelper Helper(this, Data);
	Helper.EmptyElements();
	return ImportList(Buffer,
	                  [&](const TCHAR* Element) -> const TCHAR*
	                  {
		                  // An element cannot be parsed inside the set, because its place there
		                  // depends on the finished value. It is read into scratch memory and
		                  // added only if parsing succeeded.
		                  FElementScratch Scratch(ElementProp);
		                  const TCHAR* End = ElementProp->ImportText(Element, Scratch.Value, PortFlags | PPF_Delimited,
		                                                             OwnerObject, ErrorText);
		                  if (End)
		                  {
			                  Helper.AddElement(Scratch.Value);
		                  }
		                  return End;
	                  });
}

void FSetProperty::InitializeValueInternal(void* Dest) const
{
	checkf(ConstructSet, TEXT("Set property %s has no container operations"), *GetName());
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		ConstructSet((uint8*)Dest + Index * ElementSize);
	}
}

void FSetProperty::DestroyValueInternal(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		DestructSet((uint8*)Dest + Index * ElementSize);
	}
}

void FSetProperty::ClearValueInternal(void* Data) const
{
	SetOps->Empty(Data);
}

void FSetProperty::CopyValuesInternal(void* Dest, void const* Src, int32 Count) const
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		CopySet((uint8*)Dest + Index * ElementSize, (const uint8*)Src + Index * ElementSize);
	}
}

bool FSetProperty::IdenticalInternal(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptSetHelper HelperA(this, A);
	if (!B)
	{
		return HelperA.Num() == 0;
	}
	FScriptSetHelper HelperB(this, B);
	if (HelperA.Num() != HelperB.Num())
	{
		return false;
	}
	// With equal counts and no duplicates within a set, finding each element of A in B is enough.
	// Order has no effect, so {1,2} matches {2,1}.
	for (int32 Index = 0; Index < HelperA.Num(); ++Index)
	{
		if (!HelperB.Contains(HelperA.GetElementPtr(Index)))
		{
			return false;
		}
	}
	return true;
}

void FSetProperty::CollectReferences(void* Value, FReferenceCollector& Collector) const
{
	FScriptSetHelper Helper(this, Value);
	if (!CastField<FObjectProperty>(ElementProp))
	{
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			ElementProp->CollectReferences(Helper.GetElementPtr(Index), Collector);
		}
		return;
	}
	// An object element is its own hash key: it is reported as a copy, and removed when the collector clears it.
	TArray<UObject*> Cleared;
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		UObject* const Element = *(UObject* const*)Helper.GetElementPtr(Index);
		// The collector may write null into this copy. The set keeps the old pointer, which is
		// still needed as the key for the removal below.
		UObject* Reported = Element;
		Collector.AddReferencedObject(Reported, nullptr, this);
		// An element that was null from the start is not counted as cleared.
		if (Element && !Reported)
		{
			Cleared.Add(Element);
		}
	}
	// Removal waits until the loop above has ended, because RemoveElement rebuilds the helper's
	// list and would shift the indices being walked. The key is passed by address, so it is a
	// pointer to the object pointer.
	for (UObject* Element : Cleared)
	{
		Helper.RemoveElement(&Element);
	}
}

FScriptSetHelper::FScriptSetHelper(const FSetProperty* InProperty, const void* InSet)
    : Property(InProperty), Set(const_cast<void*>(InSet))
{
	checkf(Property->SetOps, TEXT("Set property %s has no container operations"), *Property->GetName());
	Refresh();
}

// Collects the address of each element so that the set can be read by index. The callback captures
// nothing and receives the list through Context. The addresses hold only until the set changes, so
// every method here that changes it calls this, and pointers fetched earlier must be dropped.
void FScriptSetHelper::Refresh()
{
	Elements.Reset();
	Property->SetOps->ForEach(
	    Set, [](const void* Element, void* Context) { ((TArray<uint8*>*)Context)->Add((uint8*)Element); }, &Elements);
}

// Unlike the array helper, this tests the index and gives null when it is out of range.
uint8* FScriptSetHelper::GetElementPtr(int32 Index)
{
	return Elements.IsValidIndex(Index) ? Elements[Index] : nullptr;
}

void FScriptSetHelper::AddElement(const void* ElementToAdd)
{
	Property->SetOps->Add(Set, ElementToAdd);
	Refresh();
}

void FScriptSetHelper::RemoveElement(const void* Element)
{
	Property->SetOps->Remove(Set, Element);
	Refresh();
}

void FScriptSetHelper::EmptyElements(int32 Slack)
{
	Property->SetOps->Empty(Set);
	Refresh();
}
