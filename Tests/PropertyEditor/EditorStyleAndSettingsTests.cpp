// The editor style's brushes and fonts by name, and settings sections with the details panel of their object.

#include "DetailsFixture.h"

#include "EditorStyleSet.h"
#include "ISettingsModule.h"
#include "Modules/ModuleManager.h"
#include "SettingsDetailsView.h"

#include "TestSupport/EngineText.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
	// Looks up brushes and fonts in the editor style by name, then follows one settings section
	// from registration to removal. The style test compares brush pointers and font fields, and
	// captures the log for a name the style lacks. The settings test is one chain: register, find,
	// register again under the same names, show the section's object in a details page,
	// unregister. Later steps use what earlier ones left behind, so their order matters.
	TEST(EditorStyle, BrushesAndFontsByNameAndNothingDrawnForAnUnknownBrush)
	{
		for (const TCHAR* Name : {TEXT("Level.VisibleIcon16x"), TEXT("Level.NotVisibleIcon16x")})
		{
			const FSlateBrush* Brush = FEditorStyle::GetBrush(Name);
			ASSERT_NE(Brush, nullptr);
			EXPECT_EQ(Brush->GetResourceName(), FName(Name));
			EXPECT_EQ(Brush->GetImageSize(), FVector2D(16.0f, 16.0f));
			EXPECT_EQ(Brush->DrawAs, ESlateBrushDrawType::Image);
		}
		// A name given in two parts must be joined with a dot. The loop above has checked that the
		// full name yields a brush of its own, so this equality cannot come from both lookups
		// falling back to the same brush.
		EXPECT_EQ(FEditorStyle::GetBrush(TEXT("Level"), "VisibleIcon16x"),
		          FEditorStyle::GetBrush(TEXT("Level.VisibleIcon16x")));

		struct FFontCase
		{
			const TCHAR* Name;
			const TCHAR* Typeface;
			int32 Size;
		};
		for (const FFontCase& Case : {FFontCase{TEXT("PropertyWindow.NormalFont"), TEXT("Regular"), 8},
		                              FFontCase{TEXT("PropertyWindow.BoldFont"), TEXT("Bold"), 8}})
		{
			const FSlateFontInfo Font = FEditorStyle::GetFontStyle(Case.Name);
			EXPECT_EQ(Font.TypefaceFontName, FName(Case.Typeface)) << PivoraTest::ToUtf8(Case.Name);
			EXPECT_EQ(Font.Size, Case.Size);
		}

		PivoraTest::FLogCapture Log;
		// A missing name gives one shared brush rather than null, so callers can read its fields;
		// it draws nothing and carries no resource name.
		const FSlateBrush* Missing = FEditorStyle::GetBrush(TEXT("Level.NoSuchIcon"));
		EXPECT_EQ(Missing, FEditorStyle::GetNoBrush());
		EXPECT_EQ(Missing->DrawAs, ESlateBrushDrawType::NoDrawType);
		EXPECT_EQ(Missing->GetResourceName(), NAME_None);
		EXPECT_EQ(Log.Count("LogSlateStyle", ELogVerbosity::Warning,
		                    "Style 'EditorStyle' has no brush named 'Level.NoSuchIcon'"),
		          1u)
		    << Log.Dump();
	}

	TEST(Settings, SectionsAreRegisteredReplacedFoundAndRemoved)
	{
		ISettingsModule& Settings = FModuleManager::LoadModuleChecked<ISettingsModule>(TEXT("Settings"));
		// This is the class default object, shared by the whole process. RF_Transactional must be
		// clear beforehand, or the later check could not credit the registration with setting it.
		UDetailsFixtureSettings* Object = GetMutableDefault<UDetailsFixtureSettings>();
		ASSERT_FALSE(Object->HasAnyFlags(RF_Transactional));
		const ISettingsSectionPtr Section = Settings.RegisterSettings(
		    TEXT("Project"), TEXT("Plugins"), TEXT("Fixture"), NSLOCTEXT("Tests", "FixtureName", "Fixture"),
		    NSLOCTEXT("Tests", "FixtureDescription", "Settings of the fixture"), Object);
		ASSERT_TRUE(Section.IsValid());
		EXPECT_EQ(Section->GetName(), FName(TEXT("Fixture")));
		EXPECT_EQ(FTextInspector::GetKey(Section->GetDisplayName()).GetValue(), TEXT("FixtureName"));
		EXPECT_EQ(Section->GetDescription().ToString(), TEXT("Settings of the fixture"));
		EXPECT_EQ(Section->GetSettingsObject().Get(), Object);
		EXPECT_TRUE(Object->HasAnyFlags(RF_Transactional)) << "what the page changes can be undone";
		EXPECT_EQ(Section->GetCategory().Pin()->GetName(), FName(TEXT("Plugins")));
		EXPECT_TRUE(Section->CanSave());
		EXPECT_EQ(Settings.FindSection(TEXT("Project"), TEXT("Plugins"), TEXT("Fixture")), Section);

		const ISettingsSectionPtr Again =
		    Settings.RegisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("Fixture"),
		                              FText::FromString(TEXT("Renamed")), FText::GetEmpty(), Object);
		TArray<ISettingsSectionPtr> Sections;
		EXPECT_EQ(Settings.GetContainer(TEXT("Project"))->GetCategory(TEXT("Plugins"))->GetSections(Sections), 1);
		EXPECT_EQ(Sections[0], Again) << "a second registration under the same name replaces the first";

		// Written before the page is built, so the row has to read 2 from the object itself.
		Object->SceneMode = 2;
		const TSharedRef<SDetailsView> Page = MakeSettingsDetailsView(Again.ToSharedRef());
		EXPECT_TRUE(Page->HasClassDefaultObject());
		// Rows are found by their display name, "Scene Mode" with a space, not by the member name
		// SceneMode.
		const FDetailsPanelRow* Row = Page->FindRow(TEXT("Scene Mode"));
		ASSERT_NE(Row, nullptr);
		FString Value;
		EXPECT_EQ(Row->Property->GetValueAsFormattedString(Value), FPropertyAccess::Success);
		EXPECT_EQ(Value, TEXT("2"));

		Settings.UnregisterSettings(TEXT("Project"), TEXT("Plugins"), TEXT("Fixture"));
		EXPECT_FALSE(Settings.FindSection(TEXT("Project"), TEXT("Plugins"), TEXT("Fixture")).IsValid());
		// Nothing was registered under these names here: removing them must do no harm, and the
		// lookup must not create them.
		Settings.UnregisterSettings(TEXT("Editor"), TEXT("Nothing"), TEXT("Here"));
		EXPECT_FALSE(Settings.FindSection(TEXT("Editor"), TEXT("Nothing"), TEXT("Here")).IsValid());
	}
} // namespace
