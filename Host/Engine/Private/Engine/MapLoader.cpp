// Map packages: the package loaders of the host's files, loading a map into a package and releasing it again.

#include "MapLoader.h"

#include "AssetFileReader.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

namespace HostMaps
{
	namespace
	{
		// Set by the two registered loaders when a read fails. A later successful load leaves it
		// as it is, so call ClearLastAssetError before a load whose result is to be checked here.
		// LoadMapPackage reports through its OutError instead.
		FString GLastAssetError;
		FPackageFileLoader GOtherAssetLoader = nullptr;

		/** Marks everything in Package as destroyed; classes stay (their instances go), since a class may not be
		 * destroyed under live instances. */
		void MarkPackageContentsDestroyed(UPackage* Package)
		{
			TArray<UObject*> Objects;
			GetObjectsWithOuter(Package, Objects, true);
			for (UObject* Object : Objects)
			{
				// Class default objects are skipped along with the classes, since a class that
				// stays still needs its default object.
				if (Object && !Object->IsA<UField>() && !Object->HasAnyFlags(RF_ClassDefaultObject))
				{
					Object->ClearFlags(RF_Standalone | RF_Public);
					Object->MarkPendingKill();
				}
			}
		}

		/** Moves a package out of the way so that its name can be loaded again. */
		void RetirePackage(UPackage* Package)
		{
			// The counter keeps retired names apart: releasing a map named Arena first and again
			// later gives Arena_0 and Arena_1, even if the first is not yet garbage collected.
			static int32 RetiredCount = 0;
			const FString RetiredName = FString::Printf(
			    TEXT("/Temp/Released/%s_%d"), *FPackageName::GetShortName(Package->GetName()), RetiredCount++);
			Package->Rename(*RetiredName, nullptr,
			                ERenameFlags(REN_DontCreateRedirectors | REN_NonTransactional | REN_ForceNoResetLoaders));
			// Renaming alone would not let the package go: the root set and RF_Standalone can both
			// keep it from garbage collection.
			Package->RemoveFromRoot();
			Package->ClearFlags(RF_Standalone);
		}

		bool LoadMapFile(UPackage* Package, const FString& Filename)
		{
			FString Error;
			if (!ReadMapFile(Package, Filename, Error))
			{
				UE_LOG(LogLoad, Error, TEXT("%s"), *Error);
				GLastAssetError = Error;
				// A failed read may leave half the objects built. The package keeps its name here,
				// as it was handed in by the caller; LoadMapPackage, which creates its own, also
				// retires it.
				MarkPackageContentsDestroyed(Package);
				return false;
			}
			return true;
		}

		bool LoadAssetFile(UPackage* Package, const FString& Filename)
		{
			FString Text;
			TSharedPtr<FJsonObject> Root;
			if (FFileHelper::LoadFileToString(Text, *Filename))
			{
				FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Root);
			}
			// Root stays null when the file cannot be read or parsed. The parse only picks the
			// loader; ReadHostAsset is given the filename, not this document.
			if (!IsHostAssetDocument(Root))
			{
				return GOtherAssetLoader ? GOtherAssetLoader(Package, Filename) : false;
			}
			FString Error;
			if (!ReadHostAsset(Package, Filename, Error))
			{
				UE_LOG(LogLoad, Error, TEXT("%s"), *Error);
				GLastAssetError = Error;
				MarkPackageContentsDestroyed(Package);
				return false;
			}
			return true;
		}
	} // namespace

	void EnsureLoadersRegistered()
	{
		RegisterMapWriter();
		if (FPackageLoaders::Find(FPackageName::GetMapPackageExtension()) != &LoadMapFile)
		{
			FPackageLoaders::Register(FPackageName::GetMapPackageExtension(), &LoadMapFile);
		}
		const FPackageFileLoader Current = FPackageLoaders::Find(FPackageName::GetAssetPackageExtension());
		// Without this test a second call would store LoadAssetFile as its own fallback, and a
		// file that is not a host asset would recurse without end.
		if (Current != &LoadAssetFile)
		{
			GOtherAssetLoader = Current;
			FPackageLoaders::Register(FPackageName::GetAssetPackageExtension(), &LoadAssetFile);
		}
	}

	FString GetLastAssetError()
	{
		return GLastAssetError;
	}

	void ClearLastAssetError()
	{
		GLastAssetError.Reset();
	}

	UWorld* LoadMapPackage(const FString& SourcePackageName, const FString& TargetPackageName, FString& OutError)
	{
		EnsureLoadersRegistered();
		FString Filename;
		if (!FPackageName::DoesPackageExist(SourcePackageName, nullptr, &Filename) ||
		    !Filename.EndsWith(FPackageName::GetMapPackageExtension()))
		{
			OutError = FString::Printf(TEXT("no map %s"), *SourcePackageName);
			return nullptr;
		}

		if (UPackage* Existing = FindPackage(nullptr, *TargetPackageName))
		{
			UWorld* ExistingWorld = UWorld::FindWorldInPackage(Existing);
			if (ExistingWorld && !ExistingWorld->IsPendingKill())
			{
				ULevel* Level = ExistingWorld->PersistentLevel;
				// In use means initialized as a world itself, or its level is currently part of
				// another world that owns it.
				const bool bInUse = ExistingWorld->IsInitialized() ||
				                    (Level && Level->OwningWorld && Level->OwningWorld != ExistingWorld &&
				                     Level->OwningWorld->ContainsLevel(Level));
				if (!bInUse)
				{
					// An idle world is handed back as it stands, without reading the file again.
					return ExistingWorld;
				}
				OutError = FString::Printf(TEXT("map %s is already playing in another world"), *TargetPackageName);
				return nullptr;
			}
			// Reached when the package has no world or a destroyed one. Freeing the name makes
			// CreatePackage below start with a new package instead of returning this one.
			RetirePackage(Existing);
		}

		UPackage* Package = CreatePackage(*TargetPackageName);
		if (!ReadMapFile(Package, Filename, OutError))
		{
			MarkPackageContentsDestroyed(Package);
			RetirePackage(Package);
			return nullptr;
		}
		Package->SetLoadedPath(Filename);
		Package->MarkAsFullyLoaded();
		Package->SetDirtyFlag(false);
		return UWorld::FindWorldInPackage(Package);
	}

	void ReleaseMapPackage(UWorld* World)
	{
		if (!World)
		{
			return;
		}
		UPackage* Package = World->GetOutermost();
		World->RemoveFromRoot();
		// Contents are only marked here; garbage collection frees them later. Once the package is
		// retired, LoadMapPackage can read the same map name afresh.
		MarkPackageContentsDestroyed(Package);
		World->MarkPendingKill();
		RetirePackage(Package);
	}
} // namespace HostMaps
