// Units: the names the editor's distance display unit is written with, and conversion from metres.

#include "EngineTestEnvironment.h"

#include "Math/UnitConversion.h"
#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
	// Each spelling goes through UnitFromString alone. The table mixes full names with symbols and
	// varies case and padding, so " Millimeters " and "FT" resolve only if the lookup trims spaces
	// and ignores case.
	TEST(UnitConversion, NamesAndSymbolsOfUnitsAreRead)
	{
		struct FNameCase
		{
			const TCHAR* Text;
			EUnit Unit;
		};
		const FNameCase Cases[] = {
		    {TEXT("Centimeters"), EUnit::Centimeters},
		    {TEXT("meters"), EUnit::Meters},
		    {TEXT(" Millimeters "), EUnit::Millimeters},
		    {TEXT("km"), EUnit::Kilometers},
		    {TEXT("Inches"), EUnit::Inches},
		    {TEXT("FT"), EUnit::Feet},
		    {TEXT("Yards"), EUnit::Yards},
		    {TEXT("Miles"), EUnit::Miles},
		    {TEXT("Micrometers"), EUnit::Micrometers},
		    {TEXT("Lightyears"), EUnit::Lightyears},
		    {TEXT("Degrees"), EUnit::Degrees},
		};
		for (const FNameCase& Case : Cases)
		{
			const TOptional<EUnit> Unit = FUnitConversion::UnitFromString(Case.Text);
			// ASSERT rather than EXPECT, because the next line calls GetValue, which needs a set
			// optional.
			ASSERT_TRUE(Unit.IsSet()) << ToUtf8(Case.Text);
			EXPECT_EQ(Unit.GetValue(), Case.Unit) << ToUtf8(Case.Text);
		}
		// Near misses must not match: "cm2" begins with a valid symbol, and "Unspecified" names an
		// enumerator that is not a unit to be written.
		for (const TCHAR* Unknown : {TEXT(""), TEXT("Metres"), TEXT("cm2"), TEXT("Unspecified")})
		{
			EXPECT_FALSE(FUnitConversion::UnitFromString(Unknown).IsSet()) << ToUtf8(Unknown);
		}
		EXPECT_FALSE(FUnitConversion::UnitFromString(nullptr).IsSet());
	}

	TEST(UnitConversion, OneMetreInEachDistanceUnitAndNothingAcrossKinds)
	{
		struct FMetreCase
		{
			EUnit Unit;
			double Value;
		};
		const FMetreCase Cases[] = {
		    {EUnit::Micrometers, 1.0e6}, {EUnit::Millimeters, 1000.0},       {EUnit::Centimeters, 100.0},
		    {EUnit::Meters, 1.0},        {EUnit::Kilometers, 0.001},         {EUnit::Inches, 39.37007874015748},
		    {EUnit::Feet, 3.280839895},  {EUnit::Yards, 1.0936132983377078}, {EUnit::Miles, 6.213711922373339e-4},
		};
		for (const FMetreCase& Case : Cases)
		{
			// The tolerance is relative, since the values span ten orders of magnitude: about
			// 6e-13 for miles but 1e-3 for micrometres.
			EXPECT_NEAR(FUnitConversion::Convert(1.0, EUnit::Meters, Case.Unit), Case.Value, Case.Value * 1e-9)
			    << ToUtf8(FUnitConversion::GetUnitDisplayString(Case.Unit));
		}
		EXPECT_FLOAT_EQ(FUnitConversion::Convert(2.5f, EUnit::Meters, EUnit::Centimeters), 250.0f);
		EXPECT_DOUBLE_EQ(FUnitConversion::Convert(180.0, EUnit::Degrees, EUnit::Radians), 3.141592653589793);
		// Units of different kinds give the input back, so 3 metres "in degrees" is 3. The result
		// alone does not tell a caller that nothing was converted.
		EXPECT_FLOAT_EQ(FUnitConversion::Convert(3.0f, EUnit::Meters, EUnit::Degrees), 3.0f);
		EXPECT_FLOAT_EQ(FUnitConversion::Convert(3.0f, EUnit::Meters, EUnit::Unspecified), 3.0f);
		EXPECT_FALSE(FUnitConversion::AreUnitsCompatible(EUnit::Unspecified, EUnit::Unspecified));
	}

	TEST(UnitConversion, TheEditorDistanceUnitIsReadFromTheEditorConfiguration)
	{
		const TCHAR* const Section = TEXT("/Script/UnrealEd.EditorProjectAppearanceSettings");
		// The file has to exist before InitializeConfigSystem, which reads it into GConfig.
		WriteProjectFile("Config/DefaultEditor.ini",
		                 "[/Script/UnrealEd.EditorProjectAppearanceSettings]\nDistanceUnits=Meters\n");
		FConfigCacheIni::InitializeConfigSystem();
		FString Value;
		ASSERT_TRUE(GConfig->GetString(Section, TEXT("DistanceUnits"), Value, GEditorIni));
		const TOptional<EUnit> Unit = FUnitConversion::UnitFromString(*Value);
		ASSERT_TRUE(Unit.IsSet());
		EXPECT_EQ(Unit.GetValue(), EUnit::Meters);

		WriteProjectFile("Config/DefaultEditor.ini", "");
		FConfigCacheIni::InitializeConfigSystem();
		// Value still holds "Meters" from the first read, so the return value is what shows that
		// the setting is gone.
		EXPECT_FALSE(GConfig->GetString(Section, TEXT("DistanceUnits"), Value, GEditorIni));
	}
} // namespace
