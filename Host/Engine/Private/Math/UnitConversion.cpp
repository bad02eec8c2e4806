// Units: names, kinds and conversion factors.

#include "Math/UnitConversion.h"

namespace
{
	// One row of the unit table, which serves name parsing, display, kind checks and conversion
	// alike.
	struct FUnitInfo
	{
		EUnit Unit;
		const TCHAR* Name;
		const TCHAR* Symbol;
		EUnitType Type;
		/** Size of the unit in the base unit of its kind (centimetres, degrees). */
		double Factor;
	};

	constexpr double DegreesPerRadian = 57.295779513082320876798154814105;

	// Factors are comparable only within one kind. A unit without a row is unknown to all the
	// lookups below.
	const FUnitInfo Units[] = {
	    {EUnit::Micrometers, TEXT("Micrometers"), TEXT("um"), EUnitType::Distance, 0.0001},
	    {EUnit::Millimeters, TEXT("Millimeters"), TEXT("mm"), EUnitType::Distance, 0.1},
	    {EUnit::Centimeters, TEXT("Centimeters"), TEXT("cm"), EUnitType::Distance, 1.0},
	    {EUnit::Meters, TEXT("Meters"), TEXT("m"), EUnitType::Distance, 100.0},
	    {EUnit::Kilometers, TEXT("Kilometers"), TEXT("km"), EUnitType::Distance, 100000.0},
	    {EUnit::Inches, TEXT("Inches"), TEXT("in"), EUnitType::Distance, 2.54},
	    {EUnit::Feet, TEXT("Feet"), TEXT("ft"), EUnitType::Distance, 30.48},
	    {EUnit::Yards, TEXT("Yards"), TEXT("yd"), EUnitType::Distance, 91.44},
	    {EUnit::Miles, TEXT("Miles"), TEXT("mi"), EUnitType::Distance, 160934.4},
	    {EUnit::Lightyears, TEXT("Lightyears"), TEXT("ly"), EUnitType::Distance, 9.4607304725808e17},
	    {EUnit::Degrees, TEXT("Degrees"), TEXT("deg"), EUnitType::Angle, 1.0},
	    {EUnit::Radians, TEXT("Radians"), TEXT("rad"), EUnitType::Angle, DegreesPerRadian},
	};

	const FUnitInfo* Find(EUnit Unit)
	{
		for (const FUnitInfo& Info : Units)
		{
			if (Info.Unit == Unit)
			{
				return &Info;
			}
		}
		return nullptr;
	}
} // namespace

// Accepts the full name or the symbol, ignoring case and outer spaces: " KM " gives Kilometers.
// Null or unknown text gives an unset result.
TOptional<EUnit> FUnitConversion::UnitFromString(const TCHAR* UnitString)
{
	if (!UnitString)
	{
		return TOptional<EUnit>();
	}
	const FString Text = FString(UnitString).TrimStartAndEnd();
	for (const FUnitInfo& Info : Units)
	{
		if (Text.Equals(Info.Name, ESearchCase::IgnoreCase) || Text.Equals(Info.Symbol, ESearchCase::IgnoreCase))
		{
			return Info.Unit;
		}
	}
	return TOptional<EUnit>();
}

const TCHAR* FUnitConversion::GetUnitDisplayString(EUnit Unit)
{
	const FUnitInfo* Info = Find(Unit);
	return Info ? Info->Symbol : TEXT("");
}

EUnitType FUnitConversion::GetUnitType(EUnit Unit)
{
	const FUnitInfo* Info = Find(Unit);
	// NumberOf serves as the answer for a unit that is not in the table.
	return Info ? Info->Type : EUnitType::NumberOf;
}

bool FUnitConversion::AreUnitsCompatible(EUnit From, EUnit To)
{
	const EUnitType FromType = GetUnitType(From);
	// Two unknown units both have the type NumberOf, so without the first test they would pass as
	// compatible.
	return FromType != EUnitType::NumberOf && FromType == GetUnitType(To);
}

// Multiply a value in From by the result to get it in To: feet to inches is 30.48 / 2.54 = 12.
// Both units must be in the table, because the rows are used without a null test, and of one kind,
// or the ratio has no meaning. AreUnitsCompatible checks both conditions.
double FUnitConversion::ConversionFactor(EUnit From, EUnit To)
{
	return Find(From)->Factor / Find(To)->Factor;
}
