// The exposed-parameter entries of the schema: one per value of every exposed variable, with the range, step,
// default value and options the media server offers its operator for it.

#include "PivoraEditorModule.h"

#include "PivoraExposedParameters.h"
#include "UObject/EnumProperty.h"
#include "UObject/UnrealType.h"

namespace
{
	/** The ClampMin and ClampMax metadata read as numbers when the property has both, else the defaults. */
	void ClampOf(const FProperty& Property, float DefaultMin, float DefaultMax, float& OutMin, float& OutMax)
	{
		// One bound alone is ignored. A float property with only ClampMin "0" keeps the caller's
		// -1 to 1, while ClampMin "0" with ClampMax "10" gives 0 to 10.
		const FString* ClampMin = Property.FindMetaData(TEXT("ClampMin"));
		const FString* ClampMax = Property.FindMetaData(TEXT("ClampMax"));
		OutMin = ClampMin && ClampMax ? float(FCString::Atod(**ClampMin)) : DefaultMin;
		OutMax = ClampMin && ClampMax ? float(FCString::Atod(**ClampMax)) : DefaultMax;
	}

	/** The display names of a byte's enum, index 0 up to the enum's maximum value; none without an enum. */
	TArray<FString> EnumOptionsOf(const FProperty& Property)
	{
		// Stays null for a plain byte or any other property type. The loop below then never runs
		// and the option list is empty, which makes the entry a numeric range.
		const UEnum* Enum = nullptr;
		if (const FByteProperty* ByteProperty = CastField<const FByteProperty>(&Property))
		{
			Enum = ByteProperty->Enum;
		}
		else if (const FEnumProperty* EnumProperty = CastField<const FEnumProperty>(&Property))
		{
			Enum = EnumProperty->GetEnum();
		}
		TArray<FString> Options;
		// For an enum with the values 0, 1 and 2 and a generated maximum entry of 3, this takes
		// the indices 0 to 2 and leaves the maximum entry out.
		for (int64 Index = 0; Enum && Index < Enum->GetMaxEnumValue(); ++Index)
		{
			Options.Add(Enum->GetDisplayNameTextByIndex(int32(Index)).ToString());
		}
		return Options;
	}

	/** The 0–255 channels of a colour as the schema's 0–1 values. */
	constexpr float ColorChannelScale = 1.0f / 255.0f;
} // namespace

FPivoraExposedParameterEntry FPivoraEditorModule::MakeExposedParameterEntry(const FString& Group,
                                                                            const FString& BaseName,
                                                                            const FString& Suffix, float Min, float Max,
                                                                            float Step, float DefaultValue,
                                                                            const TArray<FString>& Options)
{
	FPivoraExposedParameterEntry Entry;
	Entry.Group = Group;
	// The display name and the key differ only in the separator: "Tint" with the suffix "r" is
	// shown as "Tint r" and keyed "Tint_r". Entries of one property need different suffixes, or
	// their keys collide.
	Entry.DisplayName = Suffix.IsEmpty() ? BaseName : BaseName + TEXT(" ") + Suffix;
	Entry.Key = Suffix.IsEmpty() ? BaseName : BaseName + TEXT("_") + Suffix;
	// Options take precedence over the range passed in, because the value is then an index into
	// the list. Three options give 0 to 2 in steps of 1, whatever Min, Max and Step say.
	Entry.Min = Options.Num() > 0 ? 0.0f : Min;
	Entry.Max = Options.Num() > 0 ? float(Options.Num() - 1) : Max;
	Entry.Step = Options.Num() > 0 ? 1.0f : Step;
	Entry.DefaultValue = DefaultValue;
	Entry.Options = Options;
	Entry.DmxOffset = -1;
	Entry.DmxType = 2;
	return Entry;
}

void FPivoraEditorModule::CollectExposedParameters(TArray<FPivoraExposedParameterEntry>& Entries, const UObject* Object)
{
	if (!Object)
	{
		return;
	}
	// Kind tells the callback how the value is laid out in memory. The casts in the cases below
	// are valid only as long as ForEachProperty assigns each kind to properties of the matching
	// type.
	PivoraExposedParameters::ForEachProperty(
	    Object->GetClass(),
	    [&Entries, Object](const FProperty& Property, EPivoraParameterKind Kind)
	    {
		    const FString Name = Property.GetName();
		    const FString* Category = Property.FindMetaData(TEXT("Category"));
		    // A property without a category goes into the group with the empty name.
		    const FString Group = Category ? *Category : FString();
		    // Address of the value inside Object. It is read as is, so the defaults of the entries
		    // are the values Object holds at this moment.
		    const void* Value = Property.ContainerPtrToValuePtr<void>(Object);
		    // Supplies the group and name shared by all entries of this property, so that each
		    // case states only what differs. Leaving out Options passes an empty list, which keeps
		    // the given range.
		    const auto Add = [&](const FString& Suffix, float Min, float Max, float Step, float Default,
		                         const TArray<FString>& Options = {})
		    { Entries.Add(MakeExposedParameterEntry(Group, Name, Suffix, Min, Max, Step, Default, Options)); };
		    float Min = 0.0f;
		    float Max = 0.0f;
		    switch (Kind)
		    {
		    case EPivoraParameterKind::Unexposed:
			    UE_LOG(LogPivoraEditor, Verbose, TEXT("Unexposed property: %s"), *Name);
			    break;
		    case EPivoraParameterKind::Bool:
		    {
			    // Read through the property rather than through the raw address, since a bool may
			    // be one bit of a bitfield.
			    const int32 bOn = static_cast<const FBoolProperty&>(Property).GetPropertyValue(Value) ? 1 : 0;
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed bool property: %s is %d"), *Name, bOn);
			    // The two options fix the range at 0 to 1, and the value 0 or 1 doubles as the
			    // index of "Off" or "On".
			    Add(FString(), 0.0f, 1.0f, 1.0f, float(bOn), {TEXT("Off"), TEXT("On")});
			    break;
		    }
		    case EPivoraParameterKind::Byte:
		    {
			    const uint8 Byte = *static_cast<const uint8*>(Value);
			    const TArray<FString> Options = EnumOptionsOf(Property);
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed int property: %s is %d [%s]"), *Name, int32(Byte),
			           *FString::Join(Options, TEXT(",")));
			    // The clamp range matters only for a byte without an enum. With options,
			    // MakeExposedParameterEntry replaces it by the index range.
			    ClampOf(Property, 0.0f, 255.0f, Min, Max);
			    Add(FString(), Min, Max, 1.0f, float(Byte), Options);
			    break;
		    }
		    case EPivoraParameterKind::Int:
		    {
			    const int32 Int = *static_cast<const int32*>(Value);
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed int property: %s is %d [%s]"), *Name, Int, TEXT(""));
			    // Without both clamp bounds the range is -1000 to 1000. The step is 1, so that
			    // only whole numbers are offered.
			    ClampOf(Property, -1000.0f, 1000.0f, Min, Max);
			    Add(FString(), Min, Max, 1.0f, float(Int));
			    break;
		    }
		    case EPivoraParameterKind::Float:
		    {
			    const float Float = *static_cast<const float*>(Value);
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed float property: %s is %f"), *Name, Float);
			    ClampOf(Property, -1.0f, 1.0f, Min, Max);
			    // The value is passed on unchanged, and the step of 0.001 divides the default
			    // range of -1 to 1 into 2000 steps.
			    Add(FString(), Min, Max, 0.001f, Float);
			    break;
		    }
		    case EPivoraParameterKind::Vector:
		    {
			    const FVector& Vector = *static_cast<const FVector*>(Value);
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed vector property: %s is <%f, %f, %f>"), *Name, Vector.X,
			           Vector.Y, Vector.Z);
			    // A vector becomes three entries with the suffixes x, y and z. Their range is
			    // fixed: clamp metadata is not consulted here, unlike for single numbers.
			    Add(TEXT("x"), -1.0f, 1.0f, 0.001f, float(Vector.X));
			    Add(TEXT("y"), -1.0f, 1.0f, 0.001f, float(Vector.Y));
			    Add(TEXT("z"), -1.0f, 1.0f, 0.001f, float(Vector.Z));
			    break;
		    }
		    case EPivoraParameterKind::Color:
		    {
			    const FColor& Color = *static_cast<const FColor*>(Value);
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed colour property: %s is <%d, %d, %d, %d>"), *Name,
			           int32(Color.R), int32(Color.G), int32(Color.B), int32(Color.A));
			    // Channels are scaled from 0–255 to 0–1, so 51 becomes about 0.2 and 255 becomes
			    // 1. The step of 0.0001 is finer than one channel level, which is about 0.0039.
			    Add(TEXT("r"), 0.0f, 1.0f, 0.0001f, float(Color.R) * ColorChannelScale);
			    Add(TEXT("g"), 0.0f, 1.0f, 0.0001f, float(Color.G) * ColorChannelScale);
			    Add(TEXT("b"), 0.0f, 1.0f, 0.0001f, float(Color.B) * ColorChannelScale);
			    Add(TEXT("a"), 0.0f, 1.0f, 0.0001f, float(Color.A) * ColorChannelScale);
			    break;
		    }
		    case EPivoraParameterKind::LinearColor:
		    {
			    const FLinearColor& Color = *static_cast<const FLinearColor*>(Value);
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed linear colour property: %s is <%f, %f, %f, %f>"), *Name,
			           Color.R, Color.G, Color.B, Color.A);
			    // The channels are floats already and go in unscaled, with the same suffixes and
			    // ranges as an FColor. Both colour types therefore look alike in the schema.
			    Add(TEXT("r"), 0.0f, 1.0f, 0.0001f, Color.R);
			    Add(TEXT("g"), 0.0f, 1.0f, 0.0001f, Color.G);
			    Add(TEXT("b"), 0.0f, 1.0f, 0.0001f, Color.B);
			    Add(TEXT("a"), 0.0f, 1.0f, 0.0001f, Color.A);
			    break;
		    }
		    case EPivoraParameterKind::UnknownStruct:
			    // Neither this kind nor an unsupported one adds an entry. The log line is the only
			    // sign that an exposed variable was left out of the schema.
			    UE_LOG(LogPivoraEditor, Log, TEXT("Exposed struct property: %s"), *Name);
			    break;
		    case EPivoraParameterKind::Unsupported:
			    UE_LOG(LogPivoraEditor, Log, TEXT("Unsupported exposed property: %s"), *Name);
			    break;
		    }
	    });
}
