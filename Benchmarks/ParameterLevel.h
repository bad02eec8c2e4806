// The 1000-parameter level blueprint the scene benchmarks share, and the direct writer they measure
// the scene selector against: the same values written straight into the level blueprint instance's
// storage through property pointers looked up beforehand, with the parameter layout's own conversions.

#pragma once

#include "CoreMinimal.h"

#include "PivoraExposedParameters.h"

#include <string>
#include <vector>

class FProperty;
class UObject;

namespace PivoraBenchmark
{
	constexpr int32 NumParameters = 1000;

	// The level blueprint and the keys of its 1000 parameters: 66 groups of float, int, byte, bool,
	// FVector, FColor and FLinearColor (15 values each), then 10 floats, the last named "Tail9".
	struct FParameterLevel
	{
		// The map file's "blueprint" member, ready to stand after `"blueprint": `.
		std::string BlueprintText;
		std::vector<std::string> Keys;
	};

	FParameterLevel ParameterLevel();

	// The values the benchmarks serve for the scene, one per key.
	std::vector<float> ParameterValues();

	// Whether the level blueprint instance's last variable holds the last of the values.
	bool HoldsLastValue(const UObject& Actor, const std::vector<float>& Values);

	class FDirectParameterWriter
	{
	public:
		// Looks up the storage of every exposed variable of the object, in parameter order.
		explicit FDirectParameterWriter(UObject& Object);

		// Writes the values (one per parameter, in order) into the object.
		void Write(const float* Values) const;

		// How many values one Write takes.
		int32 NumValues() const;

	private:
		struct FTarget
		{
			const FProperty* Property;
			void* Storage;
			EPivoraParameterKind Kind;
		};
		std::vector<FTarget> Targets;
	};
} // namespace PivoraBenchmark
