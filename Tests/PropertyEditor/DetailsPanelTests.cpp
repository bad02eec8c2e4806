// Details panels of selected objects: default rows, a registered customisation run on a selection of two objects,
// property handles with the raw data of every object, and the panel printed as text.

#include "DetailsFixture.h"

#include "DetailLayoutBuilder.h"
#include "Framework/WidgetTreeQuery.h"
#include "IDetailCustomization.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SDetailsView.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

namespace
{
	// Loads the module on first use, so no test depends on another having opened a panel before
	// it.
	FPropertyEditorModule& PropertyEditor()
	{
		return FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	}

	// The cast gives the tests the concrete view with its rows, categories and printed text.
	// Setting the objects also builds the layout: callers read the customisation's instance as
	// soon as this returns.
	TSharedRef<SDetailsView> OpenPanel(const TArray<UObject*>& Objects)
	{
		TSharedRef<SDetailsView> View =
		    StaticCastSharedRef<SDetailsView>(PropertyEditor().CreateDetailView(FDetailsViewArgs()));
		View->SetObjects(Objects);
		return View;
	}

	UDetailsFixtureCamera* MakeCamera(const TCHAR* Channel)
	{
		UDetailsFixtureCamera* Camera = NewObject<UDetailsFixtureCamera>();
		Camera->ChannelName = Channel;
		return Camera;
	}

	// Replaces the show-flag list by one check box per flag in a group, the way a channel's customisation does: the
	// box is ticked when every selected object has the flag enabled, and a click writes every object's list.
	class FFlagsCustomization : public IDetailCustomization
	{
	public:
		virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override
		{
			// Kept for OnChanged and for the tests, which reach the builder through the instance.
			// It belongs to the layout being built, so after a rebuild it has to be taken from the
			// newer instance.
			Builder = &DetailBuilder;
			IDetailCategoryBuilder& Category =
			    DetailBuilder.EditCategory(TEXT("SceneCapture"), FText::GetEmpty(), ECategoryPriority::Default);
			// This one handle stands for the property in every selected object; Lists and
			// OnChanged work through it.
			FlagsHandle = DetailBuilder.GetProperty(TEXT("ShowFlagSettings"), UDetailsFixtureCamera::StaticClass());
			FlagsHandle->MarkHiddenByCustomization();
			// The only editable property of "Rendering", so the whole category disappears from the
			// panel.
			DetailBuilder.HideProperty(TEXT("bHiddenInGame"));

			TArray<TSharedRef<IPropertyHandle>> Defaults;
			// The hidden list is still among the defaults, as DefaultNames shows in the tests.
			// That is why the loop compares properties and leaves it out; otherwise it would be
			// added again next to the check boxes.
			Category.GetDefaultProperties(Defaults);
			for (const TSharedRef<IPropertyHandle>& Handle : Defaults)
			{
				DefaultNames.Add(Handle->GetPropertyName());
				if (Handle->GetProperty() != FlagsHandle->GetProperty())
				{
					// Moves the channel name under "Advanced", where Exposure already belongs.
					Category.AddProperty(Handle, EPropertyLocation::Advanced);
				}
			}

			// The two flags make the group advanced and leave it collapsed at first; the printed
			// panel shows both.
			IDetailGroup& Group = Category.AddGroup(TEXT("Flags"), NSLOCTEXT("Tests", "Flags", "Flags"), true, false);
			for (const TCHAR* Flag : {TEXT("Fog"), TEXT("Bloom")})
			{
				// The flag's name travels with each delegate, so one pair of methods serves both
				// boxes.
				Group.AddWidgetRow()
				    .NameContent()
				        [SNew(STextBlock).Text(FText::FromString(Flag)).Font(IDetailLayoutBuilder::GetDetailFont())]
				    .ValueContent()[SNew(SCheckBox)
				                        .IsChecked(this, &FFlagsCustomization::GetState, FString(Flag))
				                        .OnCheckStateChanged(this, &FFlagsCustomization::OnChanged, FString(Flag))];
			}
			// No location is given, so this row stays in the normal part and prints ahead of the
			// advanced ones, although it is added last.
			Category.AddCustomRow(FText::FromString(TEXT("Summary")))
			    .WholeRowContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Two cameras")))];
		}

		// One pointer per selected object, straight into that object's ShowFlagSettings, so
		// writing through it changes the object. The pointers are fetched anew on each call and
		// not stored. The cast holds only because FlagsHandle was made for a property of exactly
		// this array type.
		TArray<TArray<FDetailsFixtureFlag>*> Lists() const
		{
			TArray<void*> RawData;
			FlagsHandle->AccessRawData(RawData);
			TArray<TArray<FDetailsFixtureFlag>*> Result;
			for (void* Data : RawData)
			{
				Result.Add(static_cast<TArray<FDetailsFixtureFlag>*>(Data));
			}
			return Result;
		}

		// Compares each object's answer with that of the objects before it and stops at the first
		// difference. With Fog enabled in the first camera and no entry in the second, Shared is
		// true, then bEnabled is false: Undetermined. Bloom is in neither list, so both answers
		// are false and the box is unchecked. An empty selection also gives Unchecked.
		ECheckBoxState GetState(FString Flag) const
		{
			TOptional<bool> Shared;
			for (const TArray<FDetailsFixtureFlag>* List : Lists())
			{
				// A missing entry counts the same as one that is present but disabled.
				const bool bEnabled = List->ContainsByPredicate(
				    [&](const FDetailsFixtureFlag& Entry) { return Entry.ShowFlagName == Flag && Entry.Enabled; });
				if (Shared.IsSet() && Shared.GetValue() != bEnabled)
				{
					return ECheckBoxState::Undetermined;
				}
				Shared = bEnabled;
			}
			return Shared.IsSet() && Shared.GetValue() ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
		}

		// Writes the new state to every object between one pair of notifications, so that a click
		// on a two-object selection is a single edit.
		void OnChanged(ECheckBoxState NewState, FString Flag)
		{
			if (bRefreshOnChange)
			{
				// Asked for before the handle and the lists are used: a panel that rebuilt itself
				// at once would replace this instance in the middle of its own callback.
				Builder->ForceRefreshDetails();
			}
			FlagsHandle->NotifyPreChange();
			for (TArray<FDetailsFixtureFlag>* List : Lists())
			{
				// Removing old entries first keeps one entry per flag. Clicking Fog in a list that
				// already has it leaves the length at 1, with the new entry at the end.
				List->RemoveAll([&](const FDetailsFixtureFlag& Entry) { return Entry.ShowFlagName == Flag; });
				// An unticked flag is stored as a disabled entry, not dropped from the list.
				List->Add(FDetailsFixtureFlag{Flag, NewState == ECheckBoxState::Checked});
			}
			// Has to follow the writes, since receivers of the change may read the new values.
			FlagsHandle->NotifyPostChange(EPropertyChangeType::ValueSet);
		}

		IDetailLayoutBuilder* Builder = nullptr;
		// Set by a test to make OnChanged ask for a rebuild while it runs.
		bool bRefreshOnChange = false;
		TSharedPtr<IPropertyHandle> FlagsHandle;
		// The category's default properties in the order the builder gave them, the hidden one
		// included.
		TArray<FName> DefaultNames;
	};

	// Registers a customisation for the test's life and remembers the instance the panel made.
	struct FRegisteredCustomization
	{
		FName ClassName;
		// Replaced whenever the panel builds its layout again, so a reference taken from it
		// earlier may then point to an older instance.
		TSharedPtr<FFlagsCustomization> Last;
		// Counts the instances made, which is how the tests notice a rebuild.
		int32 Made = 0;

		// The registered lambda captures this object's address, so the object must stay where it
		// is until the destructor has withdrawn the registration. The tests declare it before
		// their view, and the view is therefore destroyed first.
		explicit FRegisteredCustomization(FName InClassName) : ClassName(InClassName)
		{
			PropertyEditor().RegisterCustomClassLayout(ClassName, FOnGetDetailCustomizationInstance::CreateLambda(
			                                                          [this]
			                                                          {
				                                                          ++Made;
				                                                          Last = MakeShared<FFlagsCustomization>();
				                                                          return Last.ToSharedRef();
			                                                          }));
			PropertyEditor().NotifyCustomizationModuleChanged();
		}

		// Also runs when a fatal assertion leaves the test early, so the layout does not reach the
		// tests that follow.
		~FRegisteredCustomization() { PropertyEditor().UnregisterCustomClassLayout(ClassName); }
	};

	TEST(DetailsPanel, ObjectsWithoutACustomisationShowTheirEditablePropertiesByCategory)
	{
		UDetailsFixtureCamera* Camera = MakeCamera(TEXT("Cam"));
		Camera->ShowFlagSettings.Add(FDetailsFixtureFlag{TEXT("Fog"), true});
		TSharedRef<SDetailsView> View = OpenPanel({Camera});

		TArray<FString> Categories;
		for (const FDetailsPanelCategory& Category : View->GetCategories())
		{
			Categories.Add(Category.DisplayName);
		}
		// The object's own class comes first and the inherited category last. The names are split
		// into words for display.
		EXPECT_EQ(Categories, (TArray<FString>{TEXT("Scene Capture"), TEXT("Rendering"), TEXT("Base")}));
		EXPECT_EQ(View->FindRow(TEXT("Not Editable")), nullptr);

		// The whole text is compared, so the order of rows, the indentation and the fonts count
		// too. The bool shows as a check box under a name without its "b" prefix, and Exposure is
		// alone in the advanced part.
		EXPECT_EQ(View->Print(),
		          FString(TEXT("Category \"Scene Capture\"\n"
		                       "  Property \"Channel Name\"\n"
		                       "    Name:\n"
		                       "      STextBlock \"Channel Name\" Font=Regular/8\n"
		                       "    Value:\n"
		                       "      STextBlock \"Cam\" Font=Regular/8\n"
		                       "  Property \"Show Flag Settings\"\n"
		                       "    Name:\n"
		                       "      STextBlock \"Show Flag Settings\" Font=Regular/8\n"
		                       "    Value:\n"
		                       "      STextBlock \"((ShowFlagName=\"Fog\",Enabled=True))\" Font=Regular/8\n"
		                       "  Advanced\n"
		                       "    Property \"Exposure\"\n"
		                       "      Name:\n"
		                       "        STextBlock \"Exposure\" Font=Regular/8\n"
		                       "      Value:\n"
		                       "        STextBlock \"1.000000\" Font=Regular/8\n"
		                       "Category \"Rendering\"\n"
		                       "  Property \"Hidden in Game\"\n"
		                       "    Name:\n"
		                       "      STextBlock \"Hidden in Game\" Font=Regular/8\n"
		                       "    Value:\n"
		                       "      SCheckBox Unchecked\n"
		                       "Category \"Base\"\n"
		                       "  Property \"Base Value\"\n"
		                       "    Name:\n"
		                       "      STextBlock \"Base Value\" Font=Regular/8\n"
		                       "    Value:\n"
		                       "      STextBlock \"1\" Font=Regular/8\n")));

		const FDetailsPanelRow* Hidden = View->FindRow(TEXT("Hidden in Game"));
		ASSERT_NE(Hidden, nullptr);
		const TSharedPtr<SCheckBox> Box = FWidgetTreeQuery::FindFirst<SCheckBox>(Hidden->ValueWidget.ToSharedRef());
		ASSERT_TRUE(Box.IsValid());
		// Clicking the widget takes the same way as a user's edit, so the notification can be
		// checked along with the value.
		EXPECT_TRUE(FWidgetTreeQuery::Click(*Box));
		EXPECT_TRUE(Camera->bHiddenInGame) << "a default bool row edits the property";
		EXPECT_EQ(Camera->PostChanges, TArray<FName>{TEXT("bHiddenInGame")});
		EXPECT_EQ(Box->GetCheckedState(), ECheckBoxState::Checked);
	}

	TEST(DetailsPanel, TheRegisteredCustomisationRunsOnTwoObjectsThroughOneHandle)
	{
		FRegisteredCustomization Registered(TEXT("DetailsFixtureCamera"));
		UDetailsFixtureCamera* First = MakeCamera(TEXT("A"));
		UDetailsFixtureCamera* Second = MakeCamera(TEXT("B"));
		// Only the first camera gets the flag, which makes the two selected objects disagree about
		// Fog.
		First->ShowFlagSettings.Add(FDetailsFixtureFlag{TEXT("Fog"), true});
		TSharedRef<SDetailsView> View = OpenPanel({First, Second});
		ASSERT_TRUE(Registered.Last.IsValid());
		FFlagsCustomization& Customization = *Registered.Last;

		TArray<TWeakObjectPtr<UObject>> Customized;
		Customization.Builder->GetObjectsBeingCustomized(Customized);
		EXPECT_EQ(Customized, (TArray<TWeakObjectPtr<UObject>>{First, Second}));
		EXPECT_EQ(Customization.Builder->GetSelectedObjects(), Customized);
		ASSERT_TRUE(Customization.FlagsHandle->IsValidHandle());
		EXPECT_EQ(Customization.FlagsHandle->GetNumPerObjectValues(), 2);
		TArray<void*> RawData;
		EXPECT_EQ(Customization.FlagsHandle->AccessRawData(RawData), FPropertyAccess::Success);
		// Compares addresses, not contents: the handle must give access to the objects' own
		// arrays, in selection order.
		EXPECT_EQ(RawData, (TArray<void*>{&First->ShowFlagSettings, &Second->ShowFlagSettings}));
		EXPECT_EQ(Customization.DefaultNames,
		          (TArray<FName>{TEXT("ChannelName"), TEXT("ShowFlagSettings"), TEXT("Exposure")}));

		// The channel names "A" and "B" differ and print as "Multiple Values", while the equal
		// exposures print their common value. Fog is undetermined for the same reason as the
		// names, and Bloom is off in both cameras.
		EXPECT_EQ(View->Print(), FString(TEXT("Category \"Scene Capture\"\n"
		                                      "  Row \"Summary\"\n"
		                                      "    Whole row:\n"
		                                      "      STextBlock \"Two cameras\" Font=Regular/9\n"
		                                      "  Advanced\n"
		                                      "    Property \"Channel Name\"\n"
		                                      "      Name:\n"
		                                      "        STextBlock \"Channel Name\" Font=Regular/8\n"
		                                      "      Value:\n"
		                                      "        STextBlock \"Multiple Values\" Font=Regular/8\n"
		                                      "    Property \"Exposure\"\n"
		                                      "      Name:\n"
		                                      "        STextBlock \"Exposure\" Font=Regular/8\n"
		                                      "      Value:\n"
		                                      "        STextBlock \"1.000000\" Font=Regular/8\n"
		                                      "    Group \"Flags\" (collapsed)\n"
		                                      "      Row \"\"\n"
		                                      "        Name:\n"
		                                      "          STextBlock \"Fog\" Font=Regular/8\n"
		                                      "        Value:\n"
		                                      "          SCheckBox Undetermined\n"
		                                      "      Row \"\"\n"
		                                      "        Name:\n"
		                                      "          STextBlock \"Bloom\" Font=Regular/8\n"
		                                      "        Value:\n"
		                                      "          SCheckBox Unchecked\n"
		                                      "Category \"Base\"\n"
		                                      "  Property \"Base Value\"\n"
		                                      "    Name:\n"
		                                      "      STextBlock \"Base Value\" Font=Regular/8\n"
		                                      "    Value:\n"
		                                      "      STextBlock \"1\" Font=Regular/8\n")))
		    << "the hidden list and the hidden category's only property are gone, the group's rows are advanced";

		const FDetailsPanelRow* Fog = View->FindRow(TEXT("Fog"));
		ASSERT_NE(Fog, nullptr);
		const TSharedPtr<SCheckBox> FogBox = FWidgetTreeQuery::FindFirst<SCheckBox>(Fog->ValueWidget.ToSharedRef());
		ASSERT_TRUE(FogBox.IsValid());
		// A click on an undetermined box ticks it, so both cameras end up with Fog enabled: the
		// first has its entry replaced, the second gains one.
		EXPECT_TRUE(FWidgetTreeQuery::Click(*FogBox));
		for (UDetailsFixtureCamera* Camera : {First, Second})
		{
			ASSERT_EQ(Camera->ShowFlagSettings.Num(), 1);
			EXPECT_EQ(Camera->ShowFlagSettings[0].ShowFlagName, TEXT("Fog"));
			EXPECT_TRUE(Camera->ShowFlagSettings[0].Enabled);
			// One entry each, although OnChanged wrote to two objects: the handle notifies every
			// object once per edit.
			EXPECT_EQ(Camera->PreChanges, TArray<FName>{TEXT("ShowFlagSettings")});
			EXPECT_EQ(Camera->PostChanges, TArray<FName>{TEXT("ShowFlagSettings")});
			EXPECT_EQ(Camera->LastObjectsEdited, 2);
		}
		// This is the box found before the click; its state comes from GetState, which now finds
		// both lists in agreement.
		EXPECT_EQ(FogBox->GetCheckedState(), ECheckBoxState::Checked);
	}

	TEST(DetailsPanel, APanelIsAWidgetTreeAndARefreshAskedForInACallbackWaitsForTheCallbackToReturn)
	{
		FRegisteredCustomization Registered(TEXT("DetailsFixtureCamera"));
		UDetailsFixtureCamera* Camera = MakeCamera(TEXT("A"));
		TSharedRef<SDetailsView> View = OpenPanel({Camera});
		EXPECT_EQ(Registered.Made, 1);

		const TSharedPtr<STextBlock> Bloom = FWidgetTreeQuery::FindTextBlock(View, TEXT("Bloom"));
		ASSERT_TRUE(Bloom.IsValid()) << PivoraTest::ToUtf8(FWidgetTreeQuery::Print(View));
		// Goes from the label up to its parent and down again to the box, which works only when
		// the name and value widgets share that parent.
		const TSharedPtr<SWidget> Row = FWidgetTreeQuery::FindParent(View, Bloom.ToSharedRef());
		ASSERT_TRUE(Row.IsValid());
		const TSharedPtr<SCheckBox> Box = FWidgetTreeQuery::FindFirst<SCheckBox>(Row.ToSharedRef());
		ASSERT_TRUE(Box.IsValid()) << "the name and value columns of a row sit side by side";

		// From here on a click makes OnChanged ask for a refresh before it writes.
		Registered.Last->bRefreshOnChange = true;
		EXPECT_TRUE(FWidgetTreeQuery::Click(*Box));
		EXPECT_EQ(Registered.Made, 1) << "the customisation whose callback runs is not replaced under it";
		// The write after the refresh request still reached the camera.
		ASSERT_EQ(Camera->ShowFlagSettings.Num(), 1);
		EXPECT_EQ(Camera->ShowFlagSettings[0].ShowFlagName, TEXT("Bloom"));

		// Reading the panel carries out the waiting refresh, so the count goes from 1 to 2. The
		// row is looked up again because Box belongs to the layout from before.
		const FDetailsPanelRow* BloomRow = View->FindRow(TEXT("Bloom"));
		EXPECT_EQ(Registered.Made, 2) << "the panel is rebuilt before it is read again";
		ASSERT_NE(BloomRow, nullptr);
		// The new box is ticked although its customisation is new as well: the state lives in the
		// camera's list, not in the widget.
		EXPECT_EQ(FWidgetTreeQuery::FindFirst<SCheckBox>(BloomRow->ValueWidget.ToSharedRef())->GetCheckedState(),
		          ECheckBoxState::Checked);
	}

	TEST(DetailsPanel, CustomisationsOfTheClassAndItsSuperClassesRunInRegistrationOrder)
	{
		TArray<FString> Ran;
		struct FRecording : public IDetailCustomization
		{
			// Points to the test's list, since the panel makes the instances itself and the test
			// has no other hold on them.
			TArray<FString>* Ran;
			FString Name;
			virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override
			{
				Ran->Add(Name);
				// A new display name and a higher priority make the effect of the layout visible
				// in the order of the categories.
				DetailBuilder.EditCategory(TEXT("Base"), FText::FromString(TEXT("Basics")),
				                           ECategoryPriority::Important);
			}
		};
		// Capturing the ClassName pointer by value is enough, because the callers pass string
		// literals. Ran is captured by reference and has to outlive the registrations.
		auto Register = [&Ran](const TCHAR* ClassName)
		{
			PropertyEditor().RegisterCustomClassLayout(ClassName, FOnGetDetailCustomizationInstance::CreateLambda(
			                                                          [&Ran, ClassName]
			                                                          {
				                                                          TSharedRef<FRecording> Made =
				                                                              MakeShared<FRecording>();
				                                                          Made->Ran = &Ran;
				                                                          Made->Name = ClassName;
				                                                          return Made;
			                                                          }));
		};
		Register(TEXT("DetailsFixtureBase"));
		Register(TEXT("DetailsFixtureCamera"));
		Register(TEXT("DetailsFixtureSettings"));

		TSharedRef<SDetailsView> View = OpenPanel({MakeCamera(TEXT("A"))});
		// The settings layout is registered too but missing here, as a camera is not derived from
		// that class.
		EXPECT_EQ(Ran, (TArray<FString>{TEXT("DetailsFixtureBase"), TEXT("DetailsFixtureCamera")}));
		EXPECT_EQ(View->GetCategories()[0].DisplayName, TEXT("Basics")) << "a higher priority comes first";

		// These registrations have no guard object, so they are withdrawn by hand before Ran goes
		// out of scope.
		for (const TCHAR* ClassName :
		     {TEXT("DetailsFixtureBase"), TEXT("DetailsFixtureCamera"), TEXT("DetailsFixtureSettings")})
		{
			PropertyEditor().UnregisterCustomClassLayout(ClassName);
		}
		// Emptied before the rebuild, so that a name in the list could only come from a layout
		// that is still registered.
		Ran.Empty();
		PropertyEditor().NotifyCustomizationModuleChanged();
		EXPECT_TRUE(Ran.IsEmpty());
		EXPECT_EQ(View->GetCategories()[0].DisplayName, TEXT("Scene Capture")) << "open panels are rebuilt";
	}

	TEST(DetailsPanel, HandlesReadAndWriteValuesOfEveryObjectAndAnUnknownPropertyHasAnInvalidHandle)
	{
		FRegisteredCustomization Registered(TEXT("DetailsFixtureCamera"));
		UDetailsFixtureCamera* First = MakeCamera(TEXT("Same"));
		UDetailsFixtureCamera* Second = MakeCamera(TEXT("Same"));
		TSharedRef<SDetailsView> View = OpenPanel({First, Second});
		// Taken through the instance the panel has just made, so handles can be asked for outside
		// CustomizeDetails.
		IDetailLayoutBuilder& Builder = *Registered.Last->Builder;

		TSharedRef<IPropertyHandle> Channel = Builder.GetProperty(TEXT("ChannelName"));
		EXPECT_EQ(Builder.GetProperty(TEXT("ChannelName")), Channel) << "one handle per property";
		FString Value;
		// Reading succeeds with a single text because both cameras hold "Same".
		EXPECT_EQ(Channel->GetValueAsFormattedString(Value), FPropertyAccess::Success);
		EXPECT_EQ(Value, TEXT("Same"));
		EXPECT_EQ(Channel->SetValueFromFormattedString(TEXT("Cam2")), FPropertyAccess::Success);
		EXPECT_EQ(First->ChannelName, TEXT("Cam2"));
		EXPECT_EQ(Second->ChannelName, TEXT("Cam2"));

		TSharedRef<IPropertyHandle> Exposure = Builder.GetProperty(TEXT("Exposure"));
		// The text is no number, so the float keeps its 1.0. The only notification the camera has
		// seen is the one from the channel name, which shows that a failed write sends none.
		EXPECT_EQ(Exposure->SetValueFromFormattedString(TEXT("bright")), FPropertyAccess::Fail);
		EXPECT_EQ(First->Exposure, 1.0f) << "text the property cannot read changes nothing";
		EXPECT_EQ(First->PostChanges, TArray<FName>{TEXT("ChannelName")});

		// The first name exists in no class. The second is a real property, but of a class that
		// none of the selected objects belongs to.
		for (const TSharedRef<IPropertyHandle>& Invalid :
		     {Builder.GetProperty(TEXT("NoSuchProperty")),
		      Builder.GetProperty(TEXT("SceneMode"), UDetailsFixtureSettings::StaticClass())})
		{
			// An unknown property still yields a handle object, so callers have to ask
			// IsValidHandle instead of looking for a null pointer.
			EXPECT_FALSE(Invalid->IsValidHandle());
			TArray<void*> RawData;
			EXPECT_EQ(Invalid->AccessRawData(RawData), FPropertyAccess::Fail);
			EXPECT_EQ(Invalid->GetNumPerObjectValues(), 0);
			EXPECT_EQ(Invalid->SetValueFromFormattedString(TEXT("1")), FPropertyAccess::Fail);
		}
	}
} // namespace
