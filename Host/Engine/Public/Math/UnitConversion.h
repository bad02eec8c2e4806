// Stands in for the engine's unit conversion: the units of distance (the ones the editor's distance display can use)
// and of angle, their names, and conversion between units of the same kind. The editor keeps its distance display unit
// as the key "DistanceUnits" of the section "/Script/UnrealEd.EditorProjectAppearanceSettings" in the editor
// configuration (GEditorIni), written with the unit's name ("DistanceUnits=Meters"); UnitFromString reads it back.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"

/** A unit of measure. */
enum class EUnit : uint8
{
	Micrometers,
	Millimeters,
	Centimeters,
	Meters,
	Kilometers,
	Inches,
	Feet,
	Yards,
	Miles,
	Lightyears,
	Degrees,
	Radians,
	Unspecified
};

/** What a unit measures. */
enum class EUnitType : uint8
{
	Distance,
	Angle,
	NumberOf
};

struct ENGINE_API FUnitConversion
{
	/** The unit a name stands for: the unit's name ("Meters") or its symbol ("m"), letter case ignored, surrounding
	 * spaces allowed. Unset for any other text. */
	static TOptional<EUnit> UnitFromString(const TCHAR* UnitString);

	/** The unit's symbol ("cm"); empty for Unspecified. */
	static const TCHAR* GetUnitDisplayString(EUnit Unit);
	/** What the unit measures; NumberOf for Unspecified. */
	static EUnitType GetUnitType(EUnit Unit);
	/** True when both units measure the same kind of thing. */
	static bool AreUnitsCompatible(EUnit From, EUnit To);

	/** Value in From expressed in To; unchanged when the units measure different kinds of thing. */
	template <typename T> static T Convert(T InValue, EUnit From, EUnit To)
	{
		if (!AreUnitsCompatible(From, To) || From == To)
		{
			return InValue;
		}
		return T(double(InValue) * ConversionFactor(From, To));
	}

private:
	/** How many To make one From. */
	static double ConversionFactor(EUnit From, EUnit To);
};
