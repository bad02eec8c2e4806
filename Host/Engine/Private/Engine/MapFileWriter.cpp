// Saving a map package back into its level file. The file a person wrote stays as written: the document read when the
// map loaded is written again with what was edited since laid over it, and a map saved without a change keeps its
// file's text. An object counts as edited once it was modified (UObject::Modify, as every editor change does) or had a
// property change posted; for each such object every editable property whose value differs from its class default,
// whose change was posted or that its entry already sets is written: an actor's and a component's into their
// "properties" (a component the file does not list gets an entry by name), the level script actor's as the "default"
// of its blueprint variable. An actor's entry is the one of its name, or, for an entry without one, the one at its
// place while no actor was added or removed; actors spawned or destroyed since the load are not written (a Warning
// says so).

#include "MapLoader.h"

#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "HAL/FileManager.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/ObjectKey.h"
#include "UObject/Package.h"
#include "UObject/PropertyJson.h"
#include "UObject/UnrealType.h"

namespace HostMaps
{
	namespace
	{
		/** What a map package was read from: the document and the file's text. */
		struct FSourceDocument
		{
			TSharedPtr<FJsonObject> Root;
			FString Text;
			FWeakObjectPtr Package;
		};

		TMap<FObjectKey, FSourceDocument>& SourceDocuments()
		{
			static auto* Documents = new TMap<FObjectKey, FSourceDocument>();
			return *Documents;
		}

		/** The objects edited since their map loaded, each with the properties whose changes were posted. */
		TMap<FObjectKey, TSet<FName>>& EditedObjects()
		{
			static auto* Objects = new TMap<FObjectKey, TSet<FName>>();
			return *Objects;
		}

		bool IsEdited(const UObject* Object)
		{
			return Object && EditedObjects().Contains(FObjectKey(Object));
		}

		/** A reference the level file cannot hold: an object of the map's own package that is not an actor. */
		bool IsInnerReference(const FProperty* Property, const void* Value, const UPackage* Package)
		{
			const FObjectPropertyBase* Reference = CastField<FObjectPropertyBase>(Property);
			if (!Reference)
			{
				return false;
			}
			const UObject* Target = Reference->GetObjectPropertyValue(Value);
			return Target && Target->GetOutermost() == Package && !Target->IsA<AActor>();
		}

		/** Whether the entry's properties name the property (names compare without regard to case). */
		bool NamesProperty(const TSharedPtr<FJsonObject>& Entry, const FString& Name)
		{
			const TSharedPtr<FJsonObject>* Properties = nullptr;
			if (!Entry.IsValid() || !Entry->TryGetObjectField(TEXT("properties"), Properties))
			{
				return false;
			}
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Written : (*Properties)->Values)
			{
				if (Written.Key.Equals(Name, ESearchCase::IgnoreCase))
				{
					return true;
				}
			}
			return false;
		}

		/** The editable properties of an edited object as Name: value: those whose values differ from the class
		 * default, those whose changes were posted and those the entry already sets (a value set back to the
		 * default must replace what the file says). */
		TSharedRef<FJsonObject> EditedValues(const UObject* Object, const TSharedPtr<FJsonObject>& Entry)
		{
			TSharedRef<FJsonObject> Values = MakeShared<FJsonObject>();
			const UObject* Defaults = Object->GetClass()->GetDefaultObject();
			const TSet<FName>* Posted = EditedObjects().Find(FObjectKey(Object));
			for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
			{
				const FProperty* Property = *It;
				if (!Property->HasAnyPropertyFlags(CPF_Edit) ||
				    Property->HasAnyPropertyFlags(CPF_Transient | CPF_EditConst | CPF_DuplicateTransient) ||
				    Property->ArrayDim != 1)
				{
					continue;
				}
				const void* Value = Property->ContainerPtrToValuePtr<void>(Object);
				const bool bNamed =
				    (Posted && Posted->Contains(Property->GetFName())) || NamesProperty(Entry, Property->GetName());
				if ((!bNamed && Property->Identical(Value, Property->ContainerPtrToValuePtr<void>(Defaults))) ||
				    IsInnerReference(Property, Value, Object->GetOutermost()))
				{
					continue;
				}
				Values->SetField(Property->GetName(), HostPropertyJson::ExportValue(Property, Value));
			}
			return Values;
		}

		void MergeProperties(const TSharedPtr<FJsonObject>& Entry, const TSharedRef<FJsonObject>& Values)
		{
			if (Values->Values.Num() == 0)
			{
				return;
			}
			const TSharedPtr<FJsonObject>* Existing = nullptr;
			TSharedPtr<FJsonObject> Properties;
			if (Entry->TryGetObjectField(TEXT("properties"), Existing))
			{
				Properties = *Existing;
			}
			else
			{
				Properties = MakeShared<FJsonObject>();
				Entry->SetObjectField(TEXT("properties"), Properties);
			}
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Value : Values->Values)
			{
				// Keys of the file keep their spelling; property names compare without regard to case.
				FString Key = Value.Key;
				for (const TPair<FString, TSharedPtr<FJsonValue>>& Written : Properties->Values)
				{
					if (Written.Key.Equals(Value.Key, ESearchCase::IgnoreCase))
					{
						Key = Written.Key;
					}
				}
				Properties->SetField(Key, Value.Value);
			}
		}

		TSharedPtr<FJsonObject> FindEntryByName(const TArray<TSharedPtr<FJsonValue>>& Entries, const FString& Name)
		{
			for (const TSharedPtr<FJsonValue>& Entry : Entries)
			{
				FString EntryName;
				if (Entry.IsValid() && Entry->Type == EJson::Object &&
				    Entry->AsObject()->TryGetStringField(TEXT("name"), EntryName) &&
				    EntryName.Equals(Name, ESearchCase::IgnoreCase))
				{
					return Entry->AsObject();
				}
			}
			return nullptr;
		}

		void WriteActor(AActor* Actor, const TSharedPtr<FJsonObject>& Entry)
		{
			if (IsEdited(Actor))
			{
				MergeProperties(Entry, EditedValues(Actor, Entry));
			}
			TArray<UActorComponent*> Components;
			Actor->GetComponents(Components);
			for (UActorComponent* Component : Components)
			{
				if (!IsEdited(Component))
				{
					continue;
				}
				TArray<TSharedPtr<FJsonValue>> List;
				const TArray<TSharedPtr<FJsonValue>>* Existing = nullptr;
				if (Entry->TryGetArrayField(TEXT("components"), Existing))
				{
					List = *Existing;
				}
				TSharedPtr<FJsonObject> ComponentEntry = FindEntryByName(List, Component->GetName());
				const TSharedRef<FJsonObject> Values = EditedValues(Component, ComponentEntry);
				if (Values->Values.Num() == 0)
				{
					continue;
				}
				if (!ComponentEntry.IsValid())
				{
					ComponentEntry = MakeShared<FJsonObject>();
					ComponentEntry->SetStringField(TEXT("name"), Component->GetName());
					List.Add(MakeShared<FJsonValueObject>(ComponentEntry));
					Entry->SetArrayField(TEXT("components"), List);
				}
				MergeProperties(ComponentEntry, Values);
			}
		}

		void WriteLevelBlueprint(ALevelScriptActor* Script, const TSharedPtr<FJsonObject>& Root)
		{
			if (!Script || !IsEdited(Script))
			{
				return;
			}
			const TSharedPtr<FJsonObject>* Blueprint = nullptr;
			const TArray<TSharedPtr<FJsonValue>>* Variables = nullptr;
			if (!Root->TryGetObjectField(TEXT("blueprint"), Blueprint) ||
			    !(*Blueprint)->TryGetArrayField(TEXT("variables"), Variables))
			{
				return;
			}
			const TSharedRef<FJsonObject> Values = EditedValues(Script, nullptr);
			for (const TPair<FString, TSharedPtr<FJsonValue>>& Value : Values->Values)
			{
				if (const TSharedPtr<FJsonObject> Variable = FindEntryByName(*Variables, Value.Key))
				{
					Variable->SetField(TEXT("default"), Value.Value);
				}
				else
				{
					UE_LOG(LogLoad, Warning,
					       TEXT("%s: %s is not a variable of the level blueprint itself; its value is not saved"),
					       *Script->GetOutermost()->GetName(), *Value.Key);
				}
			}
		}

		bool WriteMapFile(UPackage* Package, UObject* Base, const FString& Filename)
		{
			UWorld* World = Cast<UWorld>(Base);
			if (!World)
			{
				World = UWorld::FindWorldInPackage(Package);
			}
			FSourceDocument* Found = SourceDocuments().Find(FObjectKey(Package));
			if (!World || !World->PersistentLevel || !Found || !Found->Root.IsValid())
			{
				UE_LOG(LogLoad, Error, TEXT("Cannot save %s: only a map loaded from a level file can be saved"),
				       *Package->GetName());
				return false;
			}
			// The document is copied through its text, so that a save never changes what the next save lays over.
			FString SourceText;
			FJsonSerializer::Serialize(Found->Root.ToSharedRef(), TJsonWriterFactory<>::Create(&SourceText));
			TSharedPtr<FJsonObject> Root;
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(SourceText), Root);

			ULevel* Level = World->PersistentLevel;
			WriteLevelBlueprint(Level->GetLevelScriptActor(), Root);
			TArray<TSharedPtr<FJsonValue>> Entries;
			const TArray<TSharedPtr<FJsonValue>>* Existing = nullptr;
			if (Root->TryGetArrayField(TEXT("actors"), Existing))
			{
				Entries = *Existing;
			}
			TArray<AActor*> Actors;
			for (AActor* Actor : Level->Actors)
			{
				if (Actor && Actor != Level->GetLevelScriptActor() && !Actor->IsPendingKill())
				{
					Actors.Add(Actor);
				}
			}
			// An entry with a name is that actor's. The level lists the file's actors in file order, so while no actor
			// was added or removed the n-th actor is the n-th entry, which is how an entry without a name is matched.
			const bool bSameActors = Actors.Num() == Entries.Num();
			for (int32 Index = 0; Index < Entries.Num(); ++Index)
			{
				if (!Entries[Index].IsValid() || Entries[Index]->Type != EJson::Object)
				{
					continue;
				}
				const TSharedPtr<FJsonObject> Entry = Entries[Index]->AsObject();
				FString Name;
				AActor* Actor = nullptr;
				if (Entry->TryGetStringField(TEXT("name"), Name) && !Name.IsEmpty())
				{
					for (AActor* Candidate : Actors)
					{
						Actor = Candidate->GetName().Equals(Name, ESearchCase::IgnoreCase) ? Candidate : Actor;
					}
				}
				else if (bSameActors)
				{
					Actor = Actors[Index];
				}
				if (Actor)
				{
					WriteActor(Actor, Entry);
				}
			}
			if (!bSameActors)
			{
				UE_LOG(
				    LogLoad, Warning,
				    TEXT("%s: the level has %d actors and its file %d; actors added or removed since the load, and the "
				         "edits of actors the file does not name, are not saved"),
				    *Package->GetName(), Actors.Num(), Entries.Num());
			}

			FString Text;
			FJsonSerializer::Serialize(Root.ToSharedRef(), TJsonWriterFactory<>::Create(&Text));
			// A map saved without a change keeps its file as the person wrote it, layout and all.
			Text = Text == SourceText ? Found->Text : Text + TEXT("\n");
			const FString Directory = FPaths::GetPath(Filename);
			if (!Directory.IsEmpty())
			{
				IFileManager::Get().MakeDirectory(*Directory, true);
			}
			if (!FFileHelper::SaveStringToFile(Text, *Filename, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
			{
				UE_LOG(LogLoad, Error, TEXT("Cannot write the level file %s"), *Filename);
				return false;
			}
			Found->Root = Root;
			Found->Text = Text;
			return true;
		}

		void NoteEdited(UObject* Object, FName PostedProperty)
		{
			if (Object && Object->GetOutermost()->HasAnyPackageFlags(PKG_ContainsMap))
			{
				TSet<FName>& Posted = EditedObjects().FindOrAdd(FObjectKey(Object));
				if (!PostedProperty.IsNone())
				{
					Posted.Add(PostedProperty);
				}
			}
		}
	} // namespace

	void KeepSourceDocument(UPackage* Package, const TSharedPtr<FJsonObject>& Root, const FString& Filename)
	{
		// The documents of packages destroyed since they were read go first, so that only live maps keep theirs.
		TArray<FObjectKey> Gone;
		for (const TPair<FObjectKey, FSourceDocument>& Entry : SourceDocuments())
		{
			if (!Entry.Value.Package.IsValid(true))
			{
				Gone.Add(Entry.Key);
			}
		}
		for (const FObjectKey& Key : Gone)
		{
			SourceDocuments().Remove(Key);
		}
		FString Text;
		FFileHelper::LoadFileToString(Text, *Filename);
		SourceDocuments().Add(FObjectKey(Package), FSourceDocument{Root, Text, FWeakObjectPtr(Package)});
	}

	void RegisterMapWriter()
	{
		static bool bRegistered = false;
		if (bRegistered)
		{
			return;
		}
		bRegistered = true;
		FPackageSavers::Register(FPackageName::GetMapPackageExtension(), &WriteMapFile);
		FCoreUObjectDelegates::OnObjectModified.AddLambda([](UObject* Object) { NoteEdited(Object, NAME_None); });
		FCoreUObjectDelegates::OnObjectPropertyChanged.AddLambda(
		    [](UObject* Object, FPropertyChangedEvent& Event) { NoteEdited(Object, Event.GetMemberPropertyName()); });
	}
} // namespace HostMaps
