// The engine's show-flag table: names, groups and display names, lookups, single flags and the initialisation modes.

#include "EngineTestEnvironment.h"

#include "Engine/EngineTypes.h"
#include "ShowFlags.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
	// One expected table entry. The name is the lookup key and the display name is what a user
	// reads; they may differ, as with Particles and "Particle Sprites".
	struct FFlagRow
	{
		const TCHAR* Name;
		EShowFlagGroup Group;
		const TCHAR* DisplayName;
	};

	// The flags a channel's show-flag menu offers, with the engine's group and display name of each.
	const FFlagRow OfferedFlags[] = {
	    {TEXT("AntiAliasing"), SFG_Normal, TEXT("Anti-aliasing")},
	    {TEXT("Atmosphere"), SFG_Normal, TEXT("Atmosphere")},
	    {TEXT("BSP"), SFG_Normal, TEXT("BSP")},
	    {TEXT("Decals"), SFG_Normal, TEXT("Decals")},
	    {TEXT("Fog"), SFG_Normal, TEXT("Fog")},
	    {TEXT("Landscape"), SFG_Normal, TEXT("Landscape")},
	    {TEXT("Particles"), SFG_Normal, TEXT("Particle Sprites")},
	    {TEXT("SkeletalMeshes"), SFG_Normal, TEXT("Skeletal Meshes")},
	    {TEXT("StaticMeshes"), SFG_Normal, TEXT("Static Meshes")},
	    {TEXT("Translucency"), SFG_Normal, TEXT("Translucency")},
	    {TEXT("DeferredLighting"), SFG_Advanced, TEXT("DeferredLighting")},
	    {TEXT("InstancedFoliage"), SFG_Advanced, TEXT("Foliage")},
	    {TEXT("InstancedGrass"), SFG_Advanced, TEXT("Grass")},
	    {TEXT("InstancedStaticMeshes"), SFG_Advanced, TEXT("Instanced Static Meshes")},
	    {TEXT("Paper2DSprites"), SFG_Advanced, TEXT("Paper 2D Sprites")},
	    {TEXT("TextRender"), SFG_Advanced, TEXT("Render (3D) Text")},
	    {TEXT("TemporalAA"), SFG_Advanced, TEXT("Temporal AA (instead FXAA)")},
	    {TEXT("Bloom"), SFG_PostProcess, TEXT("Bloom")},
	    {TEXT("EyeAdaptation"), SFG_PostProcess, TEXT("Eye Adaptation")},
	    {TEXT("MotionBlur"), SFG_PostProcess, TEXT("Motion Blur")},
	    {TEXT("ToneCurve"), SFG_PostProcess, TEXT("Tone Curve")},
	    {TEXT("SkyLighting"), SFG_LightTypes, TEXT("Sky Lighting")},
	    {TEXT("AmbientOcclusion"), SFG_LightingComponents, TEXT("Ambient Occlusion")},
	    {TEXT("DynamicShadows"), SFG_LightingComponents, TEXT("Dynamic Shadows")},
	    {TEXT("AmbientCubemap"), SFG_LightingFeatures, TEXT("Ambient Cubemap")},
	    {TEXT("DistanceFieldAO"), SFG_LightingFeatures, TEXT("Distance Field Ambient Occlusion")},
	    {TEXT("LightFunctions"), SFG_LightingFeatures, TEXT("Light Functions")},
	    {TEXT("LightShafts"), SFG_LightingFeatures, TEXT("Light Shafts")},
	    {TEXT("ReflectionEnvironment"), SFG_LightingFeatures, TEXT("Reflection Environment")},
	    {TEXT("ScreenSpaceReflections"), SFG_LightingFeatures, TEXT("Screen Space Reflections")},
	    {TEXT("TexturedLightProfiles"), SFG_LightingFeatures, TEXT("Textured Light Profiles (IES Texture)")},
	    {TEXT("VolumetricFog"), SFG_LightingFeatures, TEXT("Volumetric Fog")},
	    {TEXT("Game"), SFG_Hidden, TEXT("Game")},
	    {TEXT("Lighting"), SFG_Hidden, TEXT("Lighting")},
	    {TEXT("PostProcessing"), SFG_Hidden, TEXT("Post-processing")},
	};
} // namespace

// Takes each offered flag from name to index and back, then checks its group and display name.
// Further names are only required to exist, and unknown names must give each lookup's own kind of
// failure.
TEST(ShowFlags, TableHasTheEngineNamesGroupsAndDisplayNames)
{
	// Collects the indices seen so far, so two names that resolve to the same flag are caught.
	TSet<int32> Indices;
	for (const FFlagRow& Row : OfferedFlags)
	{
		SCOPED_TRACE(ToUtf8(Row.Name));
		const int32 Index = FEngineShowFlags::FindIndexByName(Row.Name);
		// Must hold before the cast to uint32 below, where INDEX_NONE would become a huge index.
		ASSERT_NE(Index, INDEX_NONE);
		EXPECT_FALSE(Indices.Contains(Index));
		Indices.Add(Index);
		EXPECT_EQ(FEngineShowFlags::FindNameByIndex(uint32(Index)), Row.Name);
		EXPECT_EQ(FEngineShowFlags::FindShowFlagGroup(Row.Name), Row.Group);
		FText DisplayName;
		ASSERT_TRUE(FEngineShowFlags::FindShowFlagDisplayName(Row.Name, DisplayName));
		EXPECT_EQ(DisplayName.ToString(), Row.DisplayName);
		EXPECT_EQ(FEngineShowFlags::FindIndexByName(*FString(Row.Name).ToLower()), Index)
		    << "names compare without regard to case";
	}

	// Flags that are not among the offered rows but must still be in the table; neither group nor
	// display name is checked.
	for (const TCHAR* Other : {TEXT("Tonemapper"), TEXT("LensFlares"), TEXT("DepthOfField"), TEXT("Materials"),
	                           TEXT("Editor"), TEXT("Grid")})
	{
		EXPECT_NE(FEngineShowFlags::FindIndexByName(Other), INDEX_NONE) << ToUtf8(Other);
	}
	EXPECT_EQ(FEngineShowFlags::FindIndexByName(TEXT("NotAFlag")), INDEX_NONE);
	EXPECT_EQ(FEngineShowFlags::FindIndexByName(nullptr), INDEX_NONE);
	// Valid indices run from 0 to GetNumFlags() - 1, so the count itself is the first one out of
	// range and gives an empty name.
	EXPECT_EQ(FEngineShowFlags::FindNameByIndex(FEngineShowFlags::GetNumFlags()), FString());
	FText Unused;
	EXPECT_FALSE(FEngineShowFlags::FindShowFlagDisplayName(TEXT("NotAFlag"), Unused));
	// This overload gives the position in the comma-separated list, not the index in the table:
	// Bloom is 0, Fog 1 and Game 2. The blank before Fog must not spoil the match.
	EXPECT_EQ(FEngineShowFlags::FindIndexByName(TEXT("Fog"), TEXT("Bloom, Fog,Game")), 1);
}

// Changes a flag by index and reads it by member, then sets it by its named setter and reads it by
// index, so both ways must reach the same bit.
TEST(ShowFlags, SingleFlagsAndNamedMembersAreTheSameBits)
{
	FEngineShowFlags Flags(ESFIM_Game);
	const uint32 Fog = uint32(FEngineShowFlags::FindIndexByName(TEXT("Fog")));
	const uint32 Bloom = uint32(FEngineShowFlags::FindIndexByName(TEXT("Bloom")));
	// Fog has to start on, or clearing it below would prove nothing.
	ASSERT_TRUE(Flags.GetSingleFlag(Fog));

	Flags.SetSingleFlag(Fog, false);
	EXPECT_EQ(Flags.Fog, 0u);
	EXPECT_FALSE(Flags.GetSingleFlag(Fog));
	EXPECT_TRUE(Flags.GetSingleFlag(Bloom)) << "neighbours keep their value";

	Flags.SetFog(true);
	EXPECT_TRUE(Flags.GetSingleFlag(Fog));
	// Equality with a fresh game set shows that clearing and restoring Fog left the other flags as
	// they were.
	EXPECT_EQ(Flags, FEngineShowFlags(ESFIM_Game));

	// An index past the end is ignored when set and reads as false. The comparison afterwards
	// shows that no real flag was changed by it.
	Flags.SetSingleFlag(FEngineShowFlags::GetNumFlags() + 5, true);
	EXPECT_FALSE(Flags.GetSingleFlag(FEngineShowFlags::GetNumFlags() + 5));
	EXPECT_EQ(Flags, FEngineShowFlags(ESFIM_Game));
}

// Compares the three starting sets: game, editor and all off.
TEST(ShowFlags, InitialisationModes)
{
	const FEngineShowFlags Game(ESFIM_Game);
	const FEngineShowFlags Editor(ESFIM_Editor);
	const FEngineShowFlags None(ESFIM_All0);

	for (const FFlagRow& Row : OfferedFlags)
	{
		const uint32 Index = uint32(FEngineShowFlags::FindIndexByName(Row.Name));
		EXPECT_TRUE(Game.GetSingleFlag(Index)) << "a game view starts with every offered flag on: " << ToUtf8(Row.Name);
	}
	// The flags of editor and debug views must be off in a game view, although every offered flag
	// is on.
	EXPECT_TRUE(Game.Game);
	EXPECT_FALSE(Game.Editor);
	EXPECT_FALSE(Game.Grid);
	EXPECT_FALSE(Game.Wireframe);
	EXPECT_FALSE(Game.Collision);

	// Game and Editor swap values between the two modes, while post-processing stays on in the
	// editor as well.
	EXPECT_FALSE(Editor.Game);
	EXPECT_TRUE(Editor.Editor);
	EXPECT_TRUE(Editor.Grid);
	EXPECT_TRUE(Editor.PostProcessing);

	// Runs over the whole table rather than the offered rows, so a flag missing from that list
	// cannot stay on unnoticed. A failure prints the flag's name.
	for (uint32 Index = 0; Index < FEngineShowFlags::GetNumFlags(); ++Index)
	{
		EXPECT_FALSE(None.GetSingleFlag(Index)) << ToUtf8(FEngineShowFlags::FindNameByIndex(Index));
	}
}

TEST(ShowFlags, OverrideRecordIsAReflectedStruct)
{
	UScriptStruct* Struct = FEngineShowFlagsSetting::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	// CastField gives null for a property of another type as well as for a missing one, so the
	// assertions below check both the name and the type.
	const FStrProperty* Name = CastField<FStrProperty>(Struct->FindPropertyByName(TEXT("ShowFlagName")));
	const FBoolProperty* Enabled = CastField<FBoolProperty>(Struct->FindPropertyByName(TEXT("Enabled")));
	ASSERT_NE(Name, nullptr);
	ASSERT_NE(Enabled, nullptr);
	// Both flags are required, not just one of them.
	EXPECT_TRUE(Name->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));

	FEngineShowFlagsSetting Setting;
	// Writes through reflection and reads through the C++ members, which shows that the properties
	// point at the right places in the struct.
	Name->SetPropertyValue_InContainer(&Setting, TEXT("Fog"));
	Enabled->SetPropertyValue_InContainer(&Setting, true);
	EXPECT_EQ(Setting.ShowFlagName, TEXT("Fog"));
	EXPECT_TRUE(Setting.Enabled);
}
