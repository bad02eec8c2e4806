/*
 * Builds the blueprint text, matching key names and test values for a large level, and writes such
 * values straight into an object's properties. ParameterLevel declares each variable and its keys
 * in the same pass, so both lists share one order. FDirectParameterWriter resolves property
 * addresses once in its constructor, and Write then walks them with a cursor through a flat float
 * array. HoldsLastValue checks the final variable, which shows whether the values reached the end.
 */
#include "ParameterLevel.h"

#include "Math/Color.h"
#include "Math/Vector.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace PivoraBenchmark
{
	FParameterLevel ParameterLevel()
	{
		struct FType
		{
			const char* Name;
			std::vector<const char*> Suffixes;
		};
		// Group variables index this table by Kind, and the Tail variables use entry 0, so float
		// must stay first. Each suffix list needs one entry per float the type consumes.
		const FType Types[] = {{"float", {""}},
		                       {"int", {""}},
		                       {"byte", {""}},
		                       {"bool", {""}},
		                       {"FVector", {"_x", "_y", "_z"}},
		                       {"FColor", {"_r", "_g", "_b", "_a"}},
		                       {"FLinearColor", {"_r", "_g", "_b", "_a"}}};
		FParameterLevel Level;
		std::string Variables;
		auto Add = [&](const std::string& Name, const FType& Type)
		{
			Variables += std::string(Variables.empty() ? "" : ",\n") + "\t\t\t{ \"name\": \"" + Name +
			             "\", \"type\": \"" + Type.Name + "\", \"instanceEditable\": true }";
			for (const char* Suffix : Type.Suffixes)
			{
				// One key per component: V0_4 is an FVector and yields V0_4_x, V0_4_y and V0_4_z.
				Level.Keys.push_back(Name + Suffix);
			}
		};
		for (int Group = 0; Group < 66; ++Group)
		{
			for (int Kind = 0; Kind < 7; ++Kind)
			{
				Add("V" + std::to_string(Group) + "_" + std::to_string(Kind), Types[Kind]);
			}
		}
		for (int Index = 0; Index < 10; ++Index)
		{
			Add("Tail" + std::to_string(Index), Types[0]);
		}
		Level.BlueprintText = "{\n\t\t\"name\": \"Bench\",\n\t\t\"variables\": [\n" + Variables + "\n\t\t]\n\t}";
		return Level;
	}

	std::vector<float> ParameterValues()
	{
		std::vector<float> Values;
		for (int32 Index = 0; Index < NumParameters; ++Index)
		{
			// Cycles through 17 values from -2.0 to about 3.92, so negatives and values above 1
			// occur. Index 999 gives 13 * 0.37 - 2, about 2.81.
			Values.push_back(float(Index % 17) * 0.37f - 2.0f);
		}
		return Values;
	}

	bool HoldsLastValue(const UObject& Actor, const std::vector<float>& Values)
	{
		const FProperty* Last = FindFProperty<FProperty>(Actor.GetClass(), TEXT("Tail9"));
		// Exact comparison works because Write stores floats unconverted. A missing property or
		// empty Values gives false.
		return Last && !Values.empty() && *Last->ContainerPtrToValuePtr<float>(&Actor) == Values.back();
	}

	FDirectParameterWriter::FDirectParameterWriter(UObject& Object)
	{
		PivoraExposedParameters::ForEachProperty(
		    Object.GetClass(),
		    [this, &Object](const FProperty& Property, EPivoraParameterKind Kind)
		    {
			    if (PivoraExposedParameters::GetNumValues(Kind) > 0)
			    {
				    // Storage is a raw address inside Object, so the writer must not outlive it.
				    Targets.push_back({&Property, Property.ContainerPtrToValuePtr<void>(&Object), Kind});
			    }
		    });
	}

	int32 FDirectParameterWriter::NumValues() const
	{
		int32 Count = 0;
		for (const FTarget& Target : Targets)
		{
			Count += PivoraExposedParameters::GetNumValues(Target.Kind);
		}
		return Count;
	}

	// Next must hold at least NumValues() floats, as nothing here checks the length. Each case
	// must advance by GetNumValues of its kind, or every later target reads shifted values.
	void FDirectParameterWriter::Write(const float* Next) const
	{
		using PivoraExposedParameters::ToByte;
		using PivoraExposedParameters::ToColorChannel;
		using PivoraExposedParameters::ToInt;
		for (const FTarget& Target : Targets)
		{
			switch (Target.Kind)
			{
			case EPivoraParameterKind::Bool:
				// Goes through the property because a bool may be one bit of a shared byte. Zero
				// and NaN both give false.
				static_cast<const FBoolProperty*>(Target.Property)
				    ->SetPropertyValue(Target.Storage, Next[0] < 0.0f || Next[0] > 0.0f);
				Next += 1;
				break;
			case EPivoraParameterKind::Byte:
				*static_cast<uint8*>(Target.Storage) = ToByte(Next[0]);
				Next += 1;
				break;
			case EPivoraParameterKind::Int:
				*static_cast<int32*>(Target.Storage) = ToInt(Next[0]);
				Next += 1;
				break;
			case EPivoraParameterKind::Float:
				*static_cast<float*>(Target.Storage) = Next[0];
				Next += 1;
				break;
			case EPivoraParameterKind::Vector:
				*static_cast<FVector*>(Target.Storage) = FVector(Next[0], Next[1], Next[2]);
				Next += 3;
				break;
			case EPivoraParameterKind::Color:
				*static_cast<FColor*>(Target.Storage) = FColor(ToColorChannel(Next[0]), ToColorChannel(Next[1]),
				                                               ToColorChannel(Next[2]), ToColorChannel(Next[3]));
				Next += 4;
				break;
			case EPivoraParameterKind::LinearColor:
				*static_cast<FLinearColor*>(Target.Storage) = FLinearColor(Next[0], Next[1], Next[2], Next[3]);
				Next += 4;
				break;
			default:
				break;
			}
		}
	}
} // namespace PivoraBenchmark
