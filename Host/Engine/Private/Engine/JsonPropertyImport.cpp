// JSON values into reflected properties.

#include "JsonPropertyImport.h"

#include "Dom/JsonObject.h"
#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/EnumProperty.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UnrealType.h"

#include <cmath>

namespace HostJson
{
	// The result completes messages of the form "expected a number, got ...". A missing value
	// reads "nothing", while a JSON null reads "null".
	FString DescribeJson(const TSharedPtr<FJsonValue>& Json)
	{
		if (!Json.IsValid())
		{
			return TEXT("nothing");
		}
		switch (Json->Type)
		{
		case EJson::String:
			return TEXT("a string");
		case EJson::Number:
			return TEXT("a number");
		case EJson::Boolean:
			return TEXT("a boolean");
		case EJson::Array:
			return TEXT("an array");
		case EJson::Object:
			return TEXT("an object");
		default:
			return TEXT("null");
		}
	}

	namespace
	{
		// Appends to Out, so callers pass an empty array, and after a failure it may hold the
		// leading elements. Json must be valid. With limits 3 and 4, three or four numbers are
		// accepted, which lets a colour leave out its alpha.
		bool GetNumbers(const TSharedPtr<FJsonValue>& Json, int32 MinCount, int32 MaxCount, TArray<double>& Out,
		                FString& OutReason)
		{
			if (Json->Type != EJson::Array)
			{
				OutReason =
				    FString::Printf(TEXT("expected an array of %d numbers, got %s"), MinCount, *DescribeJson(Json));
				return false;
			}
			const TArray<TSharedPtr<FJsonValue>>& Items = Json->AsArray();
			if (Items.Num() < MinCount || Items.Num() > MaxCount)
			{
				OutReason =
				    MinCount == MaxCount
				        ? FString::Printf(TEXT("expected %d numbers, got %d"), MinCount, Items.Num())
				        : FString::Printf(TEXT("expected %d to %d numbers, got %d"), MinCount, MaxCount, Items.Num());
				return false;
			}
			for (int32 Index = 0; Index < Items.Num(); ++Index)
			{
				if (!Items[Index].IsValid() || Items[Index]->Type != EJson::Number)
				{
					OutReason = FString::Printf(TEXT("element %d: expected a number, got %s"), Index,
					                            *DescribeJson(Items[Index]));
					return false;
				}
				Out.Add(Items[Index]->AsNumber());
			}
			return true;
		}

		// "#FF8000" gives 255, 128, 0 and keeps the preset alpha of 255; "#FF800040" sets alpha to
		// 64. The "#" is required, and Out is written only when all digits are valid.
		bool ImportHexColor(const FString& Text, FColor& Out)
		{
			FString Hex = Text;
			if (!Hex.RemoveFromStart(TEXT("#")) || (Hex.Len() != 6 && Hex.Len() != 8))
			{
				return false;
			}
			uint8 Bytes[4] = {0, 0, 0, 255};
			for (int32 Index = 0; Index < Hex.Len() / 2; ++Index)
			{
				int32 Byte = 0;
				for (int32 Digit = 0; Digit < 2; ++Digit)
				{
					const TCHAR C = Hex[Index * 2 + Digit];
					int32 Nibble;
					if (C >= '0' && C <= '9')
					{
						Nibble = C - '0';
					}
					else if (C >= 'a' && C <= 'f')
					{
						Nibble = C - 'a' + 10;
					}
					else if (C >= 'A' && C <= 'F')
					{
						Nibble = C - 'A' + 10;
					}
					else
					{
						return false;
					}
					// Two digits make a byte, high one first: for "80", 0 * 16 + 8 = 8, then 8 *
					// 16 + 0 = 128.
					Byte = Byte * 16 + Nibble;
				}
				Bytes[Index] = uint8(Byte);
			}
			Out = FColor(Bytes[0], Bytes[1], Bytes[2], Bytes[3]);
			return true;
		}

		bool ImportEnumValue(const UEnum* Enum, const TSharedPtr<FJsonValue>& Json, int64& OutValue, FString& OutReason)
		{
			if (Json->Type == EJson::String)
			{
				const FString Name = Json->AsString();
				const int64 Value = Enum->GetValueByNameString(Name);
				// The _MAX entry marks the end of an enum and is not a choice, so it is refused by
				// name here and by number below.
				if (Value == INDEX_NONE || Name.EndsWith(TEXT("_MAX")))
				{
					OutReason = FString::Printf(TEXT("'%s' is not an entry of %s"), *Name, *Enum->GetName());
					return false;
				}
				OutValue = Value;
				return true;
			}
			if (Json->Type == EJson::Number)
			{
				const double Number = Json->AsNumber();
				// The order matters: fractions and magnitudes beyond 9.2e18 are ruled out first,
				// because converting a double that does not fit into int64 is undefined. 2.5 fails
				// the first test and never reaches the enum.
				if (Number != std::floor(Number) || std::fabs(Number) > 9.2e18 ||
				    !Enum->IsValidEnumValue(int64(Number)) || int64(Number) == Enum->GetMaxEnumValue())
				{
					OutReason = FString::Printf(TEXT("%g is not a value of %s"), Number, *Enum->GetName());
					return false;
				}
				OutValue = int64(Number);
				return true;
			}
			OutReason =
			    FString::Printf(TEXT("expected an entry name of %s, got %s"), *Enum->GetName(), *DescribeJson(Json));
			return false;
		}

		bool ImportInteger(const FNumericProperty* Property, void* ValuePtr, const TSharedPtr<FJsonValue>& Json,
		                   FString& OutReason)
		{
			if (Json->Type != EJson::Number)
			{
				OutReason = FString::Printf(TEXT("expected a whole number, got %s"), *DescribeJson(Json));
				return false;
			}
			const double Number = Json->AsNumber();
			if (Number != std::floor(Number))
			{
				OutReason = FString::Printf(TEXT("expected a whole number, got %g"), Number);
				return false;
			}
			// The int32 range applies unless a branch below picks another. A byte property takes 0
			// .. 255, so 256 is refused with a message instead of wrapping round to 0.
			double Min = -2147483648.0;
			double Max = 2147483647.0;
			if (Property->IsA<FByteProperty>())
			{
				Min = 0.0;
				Max = 255.0;
			}
			else if (Property->IsA<FUInt32Property>())
			{
				Min = 0.0;
				Max = 4294967295.0;
			}
			else if (Property->IsA<FInt64Property>())
			{
				// Slightly inside the int64 limits of about 9.22e18, so the cast below stays
				// defined. JSON numbers arrive as doubles, which hold whole numbers exactly only
				// up to 2^53.
				Min = -9.2e18;
				Max = 9.2e18;
			}
			if (Number < Min || Number > Max)
			{
				OutReason = FString::Printf(TEXT("%g is out of range %g .. %g"), Number, Min, Max);
				return false;
			}
			Property->SetIntPropertyValue(ValuePtr, int64(Number));
			return true;
		}

		/** "UEDPIE_0_" of a play-in-editor package's short name ("UEDPIE_0_Forest"), else empty. */
		FString PlayInEditorPrefix(const FString& ShortPackageName)
		{
			const FString Start = TEXT("UEDPIE_");
			if (!ShortPackageName.StartsWith(Start, ESearchCase::CaseSensitive))
			{
				return FString();
			}
			// In "UEDPIE_12_Main", End moves from 7 past the digits to 9, where the underscore
			// stands, and Left(10) gives "UEDPIE_12_". "UEDPIE_Main" has no digit at 7, so it
			// counts as an ordinary name.
			int32 End = Start.Len();
			while (End < ShortPackageName.Len() && FChar::IsDigit(ShortPackageName[End]))
			{
				++End;
			}
			const bool bNumbered = End > Start.Len() && End < ShortPackageName.Len() && ShortPackageName[End] == '_';
			return bNumbered ? ShortPackageName.Left(End + 1) : FString();
		}

		/**
		 * The soft path a reference written in Owner's file stands for. A file read for play in the editor refers to
		 * the played copies of other maps, as the engine fixes soft paths up for the session: in
		 * /Game/Maps/UEDPIE_0_Forest, "/Game/Maps/Main.Main:PersistentLevel.Cam" names
		 * "/Game/Maps/UEDPIE_0_Main.Main:PersistentLevel.Cam".
		 */
		FSoftObjectPath SoftPathFromFile(const FString& Reference, const UObject* Owner)
		{
			const FSoftObjectPath Path(Reference);
			const FString Prefix =
			    Owner ? PlayInEditorPrefix(FPackageName::GetShortName(Owner->GetOutermost()->GetName())) : FString();
			const FString PackageName = Path.GetLongPackageName();
			const FString ShortName = FPackageName::GetShortName(PackageName);
			FString Filename;
			// The path stays as written if Owner is not in a played package, if the path already
			// names a played copy, or if its package is missing or is not a map. Ordinary assets
			// are not copied for play, so a prefix would make their paths point at nothing. The
			// file lookup comes last, so most paths outside play avoid it.
			if (Prefix.IsEmpty() || !PlayInEditorPrefix(ShortName).IsEmpty() ||
			    !FPackageName::DoesPackageExist(PackageName, nullptr, &Filename) ||
			    !Filename.EndsWith(FPackageName::GetMapPackageExtension()))
			{
				return Path;
			}
			const FString PlayedPackage =
			    FPackageName::GetLongPackagePath(PackageName) + TEXT("/") + Prefix + ShortName;
			// For "/Game/Maps/Main.Main" the package name has 15 characters, so Mid(15) leaves
			// ".Main", which is put behind "/Game/Maps/UEDPIE_0_Main". Only the package is
			// renamed; the object name and sub-path stay.
			return FSoftObjectPath(FName(*(PlayedPackage + Path.GetAssetPathString().Mid(PackageName.Len()))),
			                       Path.GetSubPathString());
		}
	} // namespace

	// Common maths and colour structs have a short array form; any struct can be written as an
	// object of its fields. Fields not mentioned keep the value they had, which is how a file
	// overrides only part of a default. On failure, fields imported earlier stay written. Json
	// must be valid, which ImportValue checks before calling.
	bool ImportStructValue(const UScriptStruct* Struct, void* ValuePtr, const TSharedPtr<FJsonValue>& Json,
	                       UObject* Owner, const FObjectResolver& Resolver, FString& OutReason)
	{
		TArray<double> Numbers;
		// The struct is compared exactly, which makes the cast of ValuePtr below valid. A vector
		// given as an object fails this test and goes to the field loop at the end.
		if (Struct == TBaseStructure<FVector>::Get() && Json->Type == EJson::Array)
		{
			if (!GetNumbers(Json, 3, 3, Numbers, OutReason))
			{
				return false;
			}
			*static_cast<FVector*>(ValuePtr) = FVector(float(Numbers[0]), float(Numbers[1]), float(Numbers[2]));
			return true;
		}
		if (Struct == TBaseStructure<FRotator>::Get() && Json->Type == EJson::Array)
		{
			// The order is that of the FRotator constructor: pitch, yaw, roll, in degrees.
			if (!GetNumbers(Json, 3, 3, Numbers, OutReason))
			{
				return false;
			}
			*static_cast<FRotator*>(ValuePtr) = FRotator(float(Numbers[0]), float(Numbers[1]), float(Numbers[2]));
			return true;
		}
		if (Struct == TBaseStructure<FVector2D>::Get() && Json->Type == EJson::Array)
		{
			if (!GetNumbers(Json, 2, 2, Numbers, OutReason))
			{
				return false;
			}
			*static_cast<FVector2D*>(ValuePtr) = FVector2D(float(Numbers[0]), float(Numbers[1]));
			return true;
		}
		if (Struct == TBaseStructure<FColor>::Get() && (Json->Type == EJson::Array || Json->Type == EJson::String))
		{
			if (Json->Type == EJson::String)
			{
				if (!ImportHexColor(Json->AsString(), *static_cast<FColor*>(ValuePtr)))
				{
					OutReason = FString::Printf(TEXT("'%s' is not a colour (#RRGGBB or #RRGGBBAA)"), *Json->AsString());
					return false;
				}
				return true;
			}
			if (!GetNumbers(Json, 3, 4, Numbers, OutReason))
			{
				return false;
			}
			// Checked before the conversion to uint8, which would drop the fraction of 12.5 and
			// could not represent 300.
			for (double Channel : Numbers)
			{
				if (Channel != std::floor(Channel) || Channel < 0.0 || Channel > 255.0)
				{
					OutReason = FString::Printf(TEXT("colour channel %g is not a whole number 0 .. 255"), Channel);
					return false;
				}
			}
			*static_cast<FColor*>(ValuePtr) = FColor(uint8(Numbers[0]), uint8(Numbers[1]), uint8(Numbers[2]),
			                                         Numbers.Num() > 3 ? uint8(Numbers[3]) : uint8(255));
			return true;
		}
		if (Struct == TBaseStructure<FLinearColor>::Get() && Json->Type == EJson::Array)
		{
			// Channels are not limited to 0 .. 1, since linear colours may be brighter than white.
			// A missing alpha becomes 1.
			if (!GetNumbers(Json, 3, 4, Numbers, OutReason))
			{
				return false;
			}
			*static_cast<FLinearColor*>(ValuePtr) = FLinearColor(
			    float(Numbers[0]), float(Numbers[1]), float(Numbers[2]), Numbers.Num() > 3 ? float(Numbers[3]) : 1.0f);
			return true;
		}
		if (Json->Type != EJson::Object)
		{
			OutReason = FString::Printf(TEXT("expected an object with the fields of %s, got %s"), *Struct->GetName(),
			                            *DescribeJson(Json));
			return false;
		}
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Json->AsObject()->Values)
		{
			const FProperty* Member = Struct->FindPropertyByName(FName(*Field.Key));
			// An unknown field is an error, so a misspelt name is reported rather than silently
			// ignored.
			if (!Member)
			{
				OutReason = FString::Printf(TEXT("%s has no field %s"), *Struct->GetName(), *Field.Key);
				return false;
			}
			FString MemberReason;
			if (!ImportValue(Member, Member->ContainerPtrToValuePtr<void>(ValuePtr), Field.Value, Owner, Resolver,
			                 MemberReason))
			{
				// Each level puts its own name in front, so a nested failure reads as a path, such
				// as "Offset: X: expected a number, got a string".
				OutReason = Field.Key + TEXT(": ") + MemberReason;
				return false;
			}
		}
		return true;
	}

	// Picks the conversion by the property's type and calls itself for array elements and, through
	// ImportStructValue, for struct fields. ValuePtr must point at an initialized value of that
	// type. The order of the tests matters where property classes derive from one another. A false
	// result comes with a reason, but parts of a struct or array may already have been changed.
	bool ImportValue(const FProperty* Property, void* ValuePtr, const TSharedPtr<FJsonValue>& Json, UObject* Owner,
	                 const FObjectResolver& Resolver, FString& OutReason)
	{
		// JSON null is not a way to clear a value; an object reference is cleared with "None" or
		// an empty string. This check also lets the code below use Json without testing it again.
		if (!Json.IsValid() || Json->IsNull())
		{
			OutReason = TEXT("a value is required");
			return false;
		}

		if (const FBoolProperty* Bool = CastField<const FBoolProperty>(Property))
		{
			if (Json->Type != EJson::Boolean)
			{
				OutReason = FString::Printf(TEXT("expected true or false, got %s"), *DescribeJson(Json));
				return false;
			}
			Bool->SetPropertyValue(ValuePtr, Json->AsBool());
			return true;
		}
		if (const FEnumProperty* EnumProperty = CastField<const FEnumProperty>(Property))
		{
			int64 Value = 0;
			if (!ImportEnumValue(EnumProperty->GetEnum(), Json, Value, OutReason))
			{
				return false;
			}
			// An enum class property stores its value through an inner integer property, which
			// knows how many bytes to write.
			EnumProperty->GetUnderlyingProperty()->SetIntPropertyValue(ValuePtr, Value);
			return true;
		}
		if (const FNumericProperty* Numeric = CastField<const FNumericProperty>(Property))
		{
			// Byte properties can carry an enum as well. They must be caught before the integer
			// path, which would refuse entry names and accept numbers that are no entry.
			if (const UEnum* Enum = Numeric->GetIntPropertyEnum())
			{
				int64 Value = 0;
				if (!ImportEnumValue(Enum, Json, Value, OutReason))
				{
					return false;
				}
				Numeric->SetIntPropertyValue(ValuePtr, Value);
				return true;
			}
			if (Numeric->IsFloatingPoint())
			{
				if (Json->Type != EJson::Number)
				{
					OutReason = FString::Printf(TEXT("expected a number, got %s"), *DescribeJson(Json));
					return false;
				}
				Numeric->SetFloatingPointPropertyValue(ValuePtr, Json->AsNumber());
				return true;
			}
			return ImportInteger(Numeric, ValuePtr, Json, OutReason);
		}
		if (const FStrProperty* Str = CastField<const FStrProperty>(Property))
		{
			if (Json->Type != EJson::String)
			{
				OutReason = FString::Printf(TEXT("expected a string, got %s"), *DescribeJson(Json));
				return false;
			}
			Str->SetPropertyValue(ValuePtr, Json->AsString());
			return true;
		}
		if (const FNameProperty* Name = CastField<const FNameProperty>(Property))
		{
			if (Json->Type != EJson::String)
			{
				OutReason = FString::Printf(TEXT("expected a string, got %s"), *DescribeJson(Json));
				return false;
			}
			Name->SetPropertyValue(ValuePtr, FName(*Json->AsString()));
			return true;
		}
		if (const FStructProperty* StructProperty = CastField<const FStructProperty>(Property))
		{
			// The struct code writes its own reason, so it is passed on unchanged.
			return ImportStructValue(StructProperty->Struct, ValuePtr, Json, Owner, Resolver, OutReason);
		}
		if (const FArrayProperty* ArrayProperty = CastField<const FArrayProperty>(Property))
		{
			if (Json->Type != EJson::Array)
			{
				OutReason = FString::Printf(TEXT("expected an array, got %s"), *DescribeJson(Json));
				return false;
			}
			const TArray<TSharedPtr<FJsonValue>>& Items = Json->AsArray();
			FScriptArrayHelper Helper(ArrayProperty, ValuePtr);
			// The old elements are dropped, not merged: an empty JSON array clears the property.
			// New elements are initialized before import, so struct elements start from their
			// defaults.
			Helper.EmptyAndAddValues(Items.Num());
			for (int32 Index = 0; Index < Items.Num(); ++Index)
			{
				FString ItemReason;
				if (!ImportValue(ArrayProperty->Inner, Helper.GetRawPtr(Index), Items[Index], Owner, Resolver,
				                 ItemReason))
				{
					// Gives reasons such as "[2]: expected a number, got a string", counted from
					// 0.
					OutReason = FString::Printf(TEXT("[%d]: %s"), Index, *ItemReason);
					return false;
				}
			}
			return true;
		}
		// Must stand before the object branch, because soft object properties are object
		// properties too and would go through the resolver there. Strings that do not begin with
		// "/", such as an actor's name, still go that way, as do soft class references.
		if (Property->IsA<FSoftObjectProperty>() && !Property->IsA<FSoftClassProperty>() &&
		    Json->Type == EJson::String && Json->AsString().StartsWith(TEXT("/")))
		{
			// A soft reference by path loads nothing: its object may live in a level that is not loaded yet.
			*static_cast<FSoftObjectPtr*>(ValuePtr) = SoftPathFromFile(Json->AsString(), Owner);
			return true;
		}
		if (const FObjectPropertyBase* ObjectProperty = CastField<const FObjectPropertyBase>(Property))
		{
			if (Json->Type != EJson::String)
			{
				OutReason = FString::Printf(
				    TEXT("expected the name of an actor of this level or an object path, got %s"), *DescribeJson(Json));
				return false;
			}
			const FString Reference = Json->AsString();
			// The explicit way to set no object; it succeeds without asking the resolver.
			if (Reference.IsEmpty() || Reference == TEXT("None"))
			{
				ObjectProperty->SetObjectPropertyValue(ValuePtr, nullptr);
				return true;
			}
			// An unset resolver finds nothing, so a named reference then fails rather than being
			// left null unnoticed.
			UObject* Object = Resolver ? Resolver(Reference) : nullptr;
			if (!Object)
			{
				OutReason = FString::Printf(TEXT("no object %s"), *Reference);
				return false;
			}
			// Setting the property does not check the class, so an object of the wrong type would
			// otherwise be stored and used as if it were the declared one.
			if (ObjectProperty->PropertyClass && !Object->IsA(ObjectProperty->PropertyClass))
			{
				OutReason = FString::Printf(TEXT("%s is a %s, not a %s"), *Reference, *Object->GetClass()->GetName(),
				                            *ObjectProperty->PropertyClass->GetName());
				return false;
			}
			ObjectProperty->SetObjectPropertyValue(ValuePtr, Object);
			return true;
		}
		// Types without a branch above, such as FText, maps and sets, take the engine's own text
		// format as a JSON string.
		if (Json->Type == EJson::String)
		{
			const FString Text = Json->AsString();
			// ImportText returns null when it cannot parse the text. Owner is passed along as the
			// object the text is read for.
			if (!Property->ImportText(*Text, ValuePtr, 0, Owner))
			{
				OutReason = FString::Printf(TEXT("'%s' is not a valid %s"), *Text, *Property->GetCPPType());
				return false;
			}
			return true;
		}
		OutReason = FString::Printf(TEXT("properties of type %s take their value as text"), *Property->GetCPPType());
		return false;
	}
} // namespace HostJson
