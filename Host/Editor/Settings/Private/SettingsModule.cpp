/*
 * Keeps settings pages in a tree of containers, categories and sections, where each level is a
 * list searched by name in the order of its entries. Registering walks down the tree, makes the
 * container and category if they are absent, and puts a section at the end of the category's list.
 * A section points weakly at the object it edits and can write that object to its config file.
 * Lookups answer null at the first level that has no match. The free function at the end opens a
 * details panel on a section's object.
 */
#include "ISettingsModule.h"

#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SettingsDetailsView.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

namespace
{
	// The settings object is held weakly, so a section may outlive it; CanEdit, CanSave and Save
	// then all answer false.
	class FSettingsSection : public ISettingsSection
	{
	public:
		FSettingsSection(TWeakPtr<ISettingsCategory> InCategory, FName InName, const FText& InDisplayName,
		                 const FText& InDescription, const TWeakObjectPtr<UObject>& InSettingsObject)
		    : Category(InCategory), Name(InName), DisplayName(InDisplayName), Description(InDescription),
		      SettingsObject(InSettingsObject)
		{
		}

		virtual FName GetName() const override { return Name; }
		virtual FText GetDisplayName() const override { return DisplayName; }
		virtual FText GetDescription() const override { return Description; }
		virtual TWeakPtr<ISettingsCategory> GetCategory() override { return Category; }
		virtual TWeakObjectPtr<UObject> GetSettingsObject() const override { return SettingsObject; }
		virtual bool CanEdit() const override { return SettingsObject.IsValid(); }
		// The validity test must come first, because the class is read through the pointer. A live
		// object whose class lacks the config flag can be edited but not saved.
		virtual bool CanSave() const override
		{
			return SettingsObject.IsValid() && SettingsObject->GetClass()->HasAnyClassFlags(CLASS_Config);
		}

		// True means the object was still alive and its write was asked for.
		virtual bool Save() override
		{
			UObject* Object = SettingsObject.Get();
			if (!Object)
			{
				return false;
			}
			// Classes marked DefaultConfig keep their values in the project's default config
			// files; the others go to the user's saved config.
			if (Object->GetClass()->HasAnyClassFlags(CLASS_DefaultConfig))
			{
				Object->UpdateDefaultConfigFile();
			}
			else
			{
				Object->SaveConfig();
			}
			return true;
		}

	private:
		// Weak because the category owns its sections through shared pointers; a shared pointer
		// back would form a cycle that is never freed.
		TWeakPtr<ISettingsCategory> Category;
		FName Name;
		FText DisplayName;
		FText Description;
		TWeakObjectPtr<UObject> SettingsObject;
	};

	// Must be created through MakeShared, since AddSection calls AsShared to give each section its
	// way back here.
	class FSettingsCategory : public ISettingsCategory, public TSharedFromThis<FSettingsCategory>
	{
	public:
		explicit FSettingsCategory(FName InName) : Name(InName) {}

		virtual FName GetName() const override { return Name; }
		virtual FText GetDisplayName() const override { return FText::FromName(Name); }

		virtual ISettingsSectionPtr GetSection(const FName& SectionName) const override
		{
			for (const ISettingsSectionPtr& Section : Sections)
			{
				if (Section->GetName() == SectionName)
				{
					return Section;
				}
			}
			return nullptr;
		}

		virtual int32 GetSections(TArray<ISettingsSectionPtr>& OutSections) const override
		{
			OutSections = Sections;
			return Sections.Num();
		}

		// Names stay unique within the category: an existing section of the same name is dropped
		// and the new one goes last. With sections A and B, adding A again leaves B, A.
		ISettingsSectionRef AddSection(const FName& SectionName, const FText& DisplayName, const FText& Description,
		                               const TWeakObjectPtr<UObject>& SettingsObject)
		{
			RemoveSection(SectionName);
			ISettingsSectionRef Section =
			    MakeShared<FSettingsSection>(AsShared(), SectionName, DisplayName, Description, SettingsObject);
			Sections.Add(Section);
			return Section;
		}

		void RemoveSection(const FName& SectionName)
		{
			Sections.RemoveAll([&SectionName](const ISettingsSectionPtr& Section)
			                   { return Section->GetName() == SectionName; });
		}

	private:
		FName Name;
		TArray<ISettingsSectionPtr> Sections;
	};

	class FSettingsContainer : public ISettingsContainer
	{
	public:
		explicit FSettingsContainer(FName InName) : Name(InName) {}

		virtual FName GetName() const override { return Name; }

		virtual ISettingsCategoryPtr GetCategory(const FName& CategoryName) const override
		{
			return FindCategory(CategoryName);
		}

		virtual int32 GetCategories(TArray<ISettingsCategoryPtr>& OutCategories) const override
		{
			OutCategories.Empty();
			// Copied one by one because the arrays have different element types; each pointer
			// converts to the interface as it is added.
			for (const TSharedPtr<FSettingsCategory>& Category : Categories)
			{
				OutCategories.Add(Category);
			}
			return Categories.Num();
		}

		TSharedPtr<FSettingsCategory> FindCategory(const FName& CategoryName) const
		{
			for (const TSharedPtr<FSettingsCategory>& Category : Categories)
			{
				if (Category->GetName() == CategoryName)
				{
					return Category;
				}
			}
			return nullptr;
		}

		// The reference is to an object the list owns through a shared pointer, so it stays good
		// when the array grows, until the category is released.
		FSettingsCategory& FindOrAddCategory(const FName& CategoryName)
		{
			if (TSharedPtr<FSettingsCategory> Found = FindCategory(CategoryName))
			{
				return *Found;
			}
			Categories.Add(MakeShared<FSettingsCategory>(CategoryName));
			return *Categories.Last();
		}

	private:
		FName Name;
		TArray<TSharedPtr<FSettingsCategory>> Categories;
	};

	class FSettingsModule : public ISettingsModule
	{
	public:
		virtual void ShutdownModule() override { Containers.Empty(); }

		virtual ISettingsSectionPtr RegisterSettings(const FName& ContainerName, const FName& CategoryName,
		                                             const FName& SectionName, const FText& DisplayName,
		                                             const FText& Description,
		                                             const TWeakObjectPtr<UObject>& SettingsObject) override
		{
			// The transactional flag lets undo record edits to the object. With a null object the
			// section is still registered, but it cannot be edited.
			if (UObject* Object = SettingsObject.Get())
			{
				Object->SetFlags(RF_Transactional);
			}
			return FindOrAddContainer(ContainerName)
			    .FindOrAddCategory(CategoryName)
			    .AddSection(SectionName, DisplayName, Description, SettingsObject);
		}

		// Unknown names are ignored. A category or container left empty stays in the tree, so
		// GetContainerNames still lists it.
		virtual void UnregisterSettings(const FName& ContainerName, const FName& CategoryName,
		                                const FName& SectionName) override
		{
			if (const TSharedPtr<FSettingsContainer> Container = FindContainer(ContainerName))
			{
				if (const TSharedPtr<FSettingsCategory> Category = Container->FindCategory(CategoryName))
				{
					Category->RemoveSection(SectionName);
				}
			}
		}

		virtual ISettingsContainerPtr GetContainer(const FName& ContainerName) override
		{
			return FindContainer(ContainerName);
		}

		virtual void GetContainerNames(TArray<FName>& OutNames) const override
		{
			OutNames.Empty();
			for (const TSharedPtr<FSettingsContainer>& Container : Containers)
			{
				OutNames.Add(Container->GetName());
			}
		}

	private:
		TSharedPtr<FSettingsContainer> FindContainer(const FName& ContainerName) const
		{
			for (const TSharedPtr<FSettingsContainer>& Container : Containers)
			{
				if (Container->GetName() == ContainerName)
				{
					return Container;
				}
			}
			return nullptr;
		}

		FSettingsContainer& FindOrAddContainer(const FName& ContainerName)
		{
			if (TSharedPtr<FSettingsContainer> Found = FindContainer(ContainerName))
			{
				return *Found;
			}
			Containers.Add(MakeShared<FSettingsContainer>(ContainerName));
			return *Containers.Last();
		}

		TArray<TSharedPtr<FSettingsContainer>> Containers;
	};

	// Constructed during static initialisation, which lets the module manager find the module by
	// this name without loading a library.
	FStaticallyLinkedModuleRegistrant<FSettingsModule> SettingsModuleRegistrant(TEXT("Settings"));
} // namespace

ISettingsSectionPtr ISettingsModule::FindSection(const FName& ContainerName, const FName& CategoryName,
                                                 const FName& SectionName)
{
	const ISettingsContainerPtr Container = GetContainer(ContainerName);
	const ISettingsCategoryPtr Category = Container ? Container->GetCategory(CategoryName) : nullptr;
	return Category ? Category->GetSection(SectionName) : nullptr;
}

TSharedRef<SDetailsView> MakeSettingsDetailsView(const ISettingsSectionRef& Section)
{
	FPropertyEditorModule& PropertyEditor =
	    FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	// The cast is unchecked and relies on CreateDetailView making an SDetailsView.
	TSharedRef<SDetailsView> View =
	    StaticCastSharedRef<SDetailsView>(PropertyEditor.CreateDetailView(FDetailsViewArgs()));
	// If the object is already gone, this passes null.
	View->SetObject(Section->GetSettingsObject().Get());
	return View;
}
