/*
 * Converts property values in memory to JSON and back. ExportValue and ImportValue choose a branch
 * by property class and call themselves for array and set elements. Structs go through
 * ExportStruct and ImportStruct, which walk the fields and call back for each value. Types without
 * a JSON form of their own travel as property text in a string. A failed import returns false with
 * a message that gains a prefix at each level on the way out, and what was written before the
 * failure stays written.
 */
#include "UObject/PropertyJson.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <cmath>

namespace HostPropertyJson
{
	namespace
	{
		// Returns the base value type, as MakeNumber does, so the two can be the arms of one
		// conditional expression.
		TSharedPtr<FJsonValue> MakeString(const FString& Text)
		{
			return MakeShared<FJsonValueString>(Text);
		}
		TSharedPtr<FJsonValue> MakeNumber(double Number)
		{
			return MakeShared<FJsonValueNumber>(Number);
		}

		FString PathOf(const UObject* Object)
		{
			return Object ? Object->GetPathName() : FString();
		}

		// Returns false so that callers can report and leave in one statement. Nested messages
		// arrive as Reason and build up a path, such as "'Items': element 2: 'Item': expected a
		// number".
		bool Fail(FString& OutError, const FProperty* Property, const FString& Reason)
		{
			OutError = FString::Printf(TEXT("'%s': %s"), *Property->GetName(), *Reason);
			return false;
		}

		/** True when the number's whole part is a 64-bit integer, so a whole-number property can be given it. */
		bool FitsWholeNumber(double Number)
		{
			// The upper bound is exclusive because the largest 64-bit integer has no exact double
			// and would round up to this limit, which no longer fits. The lower bound is exact and
			// allowed. NaN fails both comparisons and is refused.
			return Number >= -9223372036854775808.0 && Number < 9223372036854775808.0;
		}

		// A null result from ImportText means the text could not be read; it is turned into an
		// error that quotes the text.
		bool ImportThroughText(const FProperty* Property, const FString& Text, void* Value, UObject* Owner,
		                       FString& OutError)
		{
			if (!Property->ImportText(*Text, Value, PPF_None, Owner))
			{
				return Fail(OutError, Property, FString::Printf(TEXT("cannot read '%s'"), *Text));
			}
			return true;
		}
	} // namespace

	TSharedPtr<FJsonValue> ExportValue(const FProperty* Property, const void* Value)
	{
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			return MakeShared<FJsonValueBoolean>(Bool->GetPropertyValue(Value));
		}
		// Tested before the general numeric branch, since a byte property is numeric too and would
		// otherwise lose its enumerator names.
		if (const FByteProperty* Byte = CastField<FByteProperty>(Property))
		{
			const uint8 Number = *(const uint8*)Value;
			// A value without an enumerator name falls back to the plain number, so it still
			// appears in the output.
			if (Byte->Enum && !Byte->Enum->GetNameStringByValue(Number).IsEmpty())
			{
				return MakeString(Byte->Enum->GetNameStringByValue(Number));
			}
			return MakeNumber(Number);
		}
		if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
		{
			const int64 Number = Enum->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value);
			const FString Name = Enum->GetEnum() ? Enum->GetEnum()->GetNameStringByValue(Number) : FString();
			return Name.IsEmpty() ? MakeNumber((double)Number) : MakeString(Name);
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			if (Numeric->IsFloatingPoint())
			{
				return MakeNumber(Numeric->GetFloatingPointPropertyValue(Value));
			}
			// Unsigned values need their own read: the largest 64-bit unsigned value, read as
			// signed, would come out as -1.
			return MakeNumber(Numeric->IsSigned() ? (double)Numeric->GetSignedIntPropertyValue(Value)
			                                      : (double)Numeric->GetUnsignedIntPropertyValue(Value));
		}
		if (CastField<FStrProperty>(Property))
		{
			return MakeString(*(const FString*)Value);
		}
		if (CastField<FNameProperty>(Property))
		{
			return MakeString(((const FName*)Value)->ToString());
		}
		if (CastField<FTextProperty>(Property))
		{
			return MakeString(((const FText*)Value)->ToString());
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			// A soft object path is written as one string instead of an object with its inner
			// fields. ImportValue has the matching case.
			if (Struct->Struct == TBaseStructure<FSoftObjectPath>::Get())
			{
				return MakeString(((const FSoftObjectPath*)Value)->ToString());
			}
			// Called without defaults or skip flags, so a nested struct is written in full even
			// when the outer ExportStruct call filters its own fields.
			return MakeShared<FJsonValueObject>(
			    TSharedPtr<FJsonObject>(ExportStruct(Struct->Struct, Value, nullptr, 0)));
		}
		// Has to come before the object branch, because a soft reference is an object property as
		// well. Its stored path is written even when the object it names is not loaded.
		if (CastField<FSoftObjectProperty>(Property))
		{
			return MakeString(((const FSoftObjectPtr*)Value)->ToString());
		}
		if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
		{
			const UObject* Target = Object->GetObjectPropertyValue(Value);
			// A null reference becomes JSON null, which ImportValue turns back into a null
			// reference.
			return Target ? MakeString(PathOf(Target)) : TSharedPtr<FJsonValue>(MakeShared<FJsonValueNull>());
		}
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			TArray<TSharedPtr<FJsonValue>> Items;
			FScriptArrayHelper Helper(Array, Value);
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				Items.Add(ExportValue(Array->Inner, Helper.GetRawPtr(Index)));
			}
			return MakeShared<FJsonValueArray>(Items);
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			TArray<TSharedPtr<FJsonValue>> Items;
			FScriptSetHelper Helper(Set, Value);
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				Items.Add(ExportValue(Set->ElementProp, Helper.GetElementPtr(Index)));
			}
			return MakeShared<FJsonValueArray>(Items);
		}
		// The fallback for the remaining property types writes their text form, and the last
		// string branch of ImportValue reads it.
		FString Text;
		Property->ExportTextItem(Text, Value, nullptr, nullptr, PPF_None);
		return MakeString(Text);
	}

	bool ImportValue(const FProperty* Property, const TSharedPtr<FJsonValue>& Json, void* Value, UObject* Owner,
	                 FString& OutError)
	{
		// This is a missing value pointer, which is different from a JSON null; the object
		// branches accept the latter.
		if (!Json.IsValid())
		{
			return Fail(OutError, Property, TEXT("no value"));
		}
		FString Text;
		double Number = 0.0;
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
		{
			bool bValue = false;
			// The type is tested as well as the TryGet result, because the TryGet calls can
			// convert between kinds, for instance reading a number out of a string.
			if (Json->Type == EJson::Boolean && Json->TryGetBool(bValue))
			{
				Bool->SetPropertyValue(Value, bValue);
				return true;
			}
			if (Json->Type == EJson::Number && Json->TryGetNumber(Number))
			{
				// Any number but zero counts as true, so 0.5 gives true.
				Bool->SetPropertyValue(Value, Number != 0.0);
				return true;
			}
			if (Json->Type == EJson::String && Json->TryGetString(Text))
			{
				return ImportThroughText(Property, Text, Value, Owner, OutError);
			}
			return Fail(OutError, Property, TEXT("expected true or false"));
		}
		if (CastField<FByteProperty>(Property) || CastField<FEnumProperty>(Property))
		{
			if (Json->Type == EJson::Number && Json->TryGetNumber(Number))
			{
				// Tested before the cast, because converting a double outside the integer's range
				// is undefined in C++.
				if (!FitsWholeNumber(Number))
				{
					return Fail(OutError, Property, TEXT("number out of range"));
				}
				if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
				{
					Enum->GetUnderlyingProperty()->SetIntPropertyValue(Value, (int64)Number);
				}
				else
				{
					*(uint8*)Value = (uint8)(int64)Number;
				}
				return true;
			}
			if (Json->Type == EJson::String && Json->TryGetString(Text))
			{
				return ImportThroughText(Property, Text, Value, Owner, OutError);
			}
			return Fail(OutError, Property, TEXT("expected a number or an enumerator name"));
		}
		if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			// Whole-number properties drop the fraction towards zero: 2.7 becomes 2 and -2.7
			// becomes -2. Floating-point properties take the number without the range test.
			if (Json->Type == EJson::Number && Json->TryGetNumber(Number))
			{
				if (Numeric->IsFloatingPoint())
				{
					Numeric->SetFloatingPointPropertyValue(Value, Number);
				}
				else if (!FitsWholeNumber(Number))
				{
					return Fail(OutError, Property, TEXT("number out of range"));
				}
				else if (Numeric->IsSigned())
				{
					Numeric->SetIntPropertyValue(Value, (int64)std::trunc(Number));
				}
				else
				{
					// Goes through int64 first because converting a negative double straight to
					// unsigned is undefined, while converting the signed integer wraps in a
					// defined way.
					Numeric->SetIntPropertyValue(Value, (uint64)(int64)std::trunc(Number));
				}
				return true;
			}
			if (Json->Type == EJson::String && Json->TryGetString(Text))
			{
				return ImportThroughText(Property, Text, Value, Owner, OutError);
			}
			return Fail(OutError, Property, TEXT("expected a number"));
		}
		if (CastField<FStrProperty>(Property) || CastField<FNameProperty>(Property) ||
		    CastField<FTextProperty>(Property))
		{
			if (Json->Type != EJson::String || !Json->TryGetString(Text))
			{
				return Fail(OutError, Property, TEXT("expected a string"));
			}
			// The string is assigned directly, without the text parser, so quotes and brackets in
			// it have no special meaning. An empty string gives a default FName.
			if (CastField<FStrProperty>(Property))
			{
				*(FString*)Value = Text;
			}
			else if (CastField<FNameProperty>(Property))
			{
				*(FName*)Value = Text.IsEmpty() ? FName() : FName(*Text);
			}
			else
			{
				*(FText*)Value = FText::FromString(Text);
			}
			return true;
		}
		if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
		{
			// Besides an object, a struct may be given as a string: a soft object path takes it as
			// its path, and other structs parse it as property text.
			if (Json->Type == EJson::String && Json->TryGetString(Text))
			{
				if (Struct->Struct == TBaseStructure<FSoftObjectPath>::Get())
				{
					((FSoftObjectPath*)Value)->SetPath(Text);
					return true;
				}
				return ImportThroughText(Property, Text, Value, Owner, OutError);
			}
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (Json->Type != EJson::Object || !Json->TryGetObject(Object))
			{
				return Fail(OutError, Property, TEXT("expected an object"));
			}
			FString Inner;
			// Fields absent from the JSON object keep their present values. The message in Inner
			// names the failing field, and Fail puts this property's name before it.
			if (!ImportStruct(Struct->Struct, *Object, Value, Owner, Inner))
			{
				return Fail(OutError, Property, Inner);
			}
			return true;
		}
		// Must precede the object branch, as in ExportValue. The path is stored as given, with no
		// lookup of the object here, so a reference to something not loaded is accepted.
		if (CastField<FSoftObjectProperty>(Property))
		{
			if (Json->IsNull())
			{
				((FSoftObjectPtr*)Value)->Reset();
				return true;
			}
			if (Json->Type != EJson::String || !Json->TryGetString(Text))
			{
				return Fail(OutError, Property, TEXT("expected an object path"));
			}
			*(FSoftObjectPtr*)Value = FSoftObjectPath(Text);
			return true;
		}
		if (const FObjectPropertyBase* Object = CastField<FObjectPropertyBase>(Property))
		{
			if (Json->IsNull())
			{
				Object->SetObjectPropertyValue(Value, nullptr);
				return true;
			}
			if (Json->Type != EJson::String || !Json->TryGetString(Text))
			{
				return Fail(OutError, Property, TEXT("expected an object path or null"));
			}
			// Finding the object that the text names is left to the property's own text import,
			// whose failure is reported as unreadable text.
			return ImportThroughText(Property, Text, Value, Owner, OutError);
		}
		const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			if (Json->Type != EJson::Array || !Json->TryGetArray(Items))
			{
				return Fail(OutError, Property, TEXT("expected an array"));
			}
			FScriptArrayHelper Helper(Array, Value);
			// The array gets its final length before the loop, so each item is imported in place
			// and nothing moves in between. After a failure it keeps that length, with the items
			// before the failing one filled in.
			Helper.EmptyAndAddValues(Items->Num());
			for (int32 Index = 0; Index < Items->Num(); ++Index)
			{
				FString Inner;
				if (!ImportValue(Array->Inner, (*Items)[Index], Helper.GetRawPtr(Index), Owner, Inner))
				{
					// The index in the message counts from 0, so the third item is reported as
					// element 2.
					return Fail(OutError, Property, FString::Printf(TEXT("element %d: %s"), Index, *Inner));
				}
			}
			return true;
		}
		if (const FSetProperty* Set = CastField<FSetProperty>(Property))
		{
			if (Json->Type != EJson::Array || !Json->TryGetArray(Items))
			{
				return Fail(OutError, Property, TEXT("expected an array"));
			}
			FScriptSetHelper Helper(Set, Value);
			Helper.EmptyElements();
			const FProperty* Element = Set->ElementProp;
			// Set elements are built outside the set and then added, since their place depends on
			// their value. One buffer serves all items, with 64 spare bytes for alignment.
			std::vector<uint8> Storage((size_t)Element->ElementSize + 64, 0);
			uint8* Scratch = Storage.data();
			// Moves forward to the first aligned address: with alignment 8 and a buffer starting 4
			// bytes past a multiple of 8, it takes 4 steps.
			while ((UPTRINT)Scratch % (UPTRINT)std::max(1, Element->GetMinAlignment()))
			{
				++Scratch;
			}
			for (int32 Index = 0; Index < Items->Num(); ++Index)
			{
				// Constructed anew for each item, so nothing from one item carries over when the
				// next sets only some of its fields.
				Element->InitializeValue(Scratch);
				FString Inner;
				const bool bImported = ImportValue(Element, (*Items)[Index], Scratch, Owner, Inner);
				if (bImported)
				{
					Helper.AddElement(Scratch);
				}
				// Comes after AddElement, which reads the scratch value, and before the failure
				// return, so the value is destroyed exactly once on either path.
				Element->DestroyValue(Scratch);
				if (!bImported)
				{
					return Fail(OutError, Property, FString::Printf(TEXT("element %d: %s"), Index, *Inner));
				}
			}
			return true;
		}
		if (Json->Type == EJson::String && Json->TryGetString(Text))
		{
			return ImportThroughText(Property, Text, Value, Owner, OutError);
		}
		return Fail(OutError, Property, TEXT("unsupported value"));
	}

	TSharedRef<FJsonObject> ExportStruct(const UStruct* Struct, const void* Container, const void* Defaults,
	                                     uint64 SkipFlags)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		for (const FProperty* Property = Struct->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			// A SkipFlags of 0 turns this filter off; otherwise a property with any of the given
			// flags is left out.
			if (SkipFlags && Property->HasAnyPropertyFlags(SkipFlags))
			{
				continue;
			}
			// Values equal to the defaults are left out, but only for single values. The
			// comparison looks at index 0 alone, so for a fixed-size array it could not vouch for
			// the other slots; such arrays are written whole.
			if (Defaults && Property->Identical_InContainer(Container, Defaults, 0) && Property->ArrayDim == 1)
			{
				continue;
			}
			if (Property->ArrayDim == 1)
			{
				Object->SetField(Property->GetName(),
				                 ExportValue(Property, Property->ContainerPtrToValuePtr<void>(Container)));
				continue;
			}
			// A fixed-size property becomes a JSON array with one entry per slot, so an ArrayDim
			// of 3 gives three values.
			TArray<TSharedPtr<FJsonValue>> Items;
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				Items.Add(ExportValue(Property, Property->ContainerPtrToValuePtr<void>(Container, Index)));
			}
			Object->SetArrayField(Property->GetName(), Items);
		}
		return Object;
	}

	bool ImportStruct(const UStruct* Struct, const TSharedPtr<FJsonObject>& Json, void* Container, UObject* Owner,
	                  FString& OutError)
	{
		if (!Json.IsValid())
		{
			// No property is known at this point, so the message carries no name; the struct
			// branch of ImportValue adds one.
			OutError = TEXT("expected an object");
			return false;
		}
		for (const auto& Field : Json->Values)
		{
			// FNAME_Find looks the key up without adding it to the name table, so unknown keys in
			// the JSON do not create new names.
			FProperty* Property = Struct->FindPropertyByName(FName(*Field.Key, FNAME_Find));
			if (!Property)
			{
				// An unknown key is an error, not something to skip, so a misspelt field name is
				// reported. Fields handled before it have already been written.
				OutError = FString::Printf(TEXT("'%s': %s has no such property"), *Field.Key, *Struct->GetName());
				return false;
			}
			if (Property->ArrayDim > 1)
			{
				const TArray<TSharedPtr<FJsonValue>>* Items = nullptr;
				// Fewer values than slots are allowed: 2 values for an ArrayDim of 4 set slots 0
				// and 1 and leave 2 and 3 as they were. Too many are refused before any slot is
				// written.
				if (!Field.Value.IsValid() || !Field.Value->TryGetArray(Items) || Items->Num() > Property->ArrayDim)
				{
					OutError = FString::Printf(TEXT("'%s': expected an array of at most %d values"), *Field.Key,
					                           Property->ArrayDim);
					return false;
				}
				for (int32 Index = 0; Index < Items->Num(); ++Index)
				{
					if (!ImportValue(Property, (*Items)[Index],
					                 Property->ContainerPtrToValuePtr<void>(Container, Index), Owner, OutError))
					{
						return false;
					}
				}
				continue;
			}
			// OutError is passed straight through, because ImportValue already puts the property's
			// name in its message.
			if (!ImportValue(Property, Field.Value, Property->ContainerPtrToValuePtr<void>(Container), Owner, OutError))
			{
				return false;
			}
		}
		return true;
	}
} // namespace HostPropertyJson
