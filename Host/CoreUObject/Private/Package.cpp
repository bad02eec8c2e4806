// Packages, their loading by file extension and the package file format:
//
// {
//   "Objects": [
//     { "Class": "/Script/Engine.Texture2D", "Name": "Icon128", "Outer": "", "Flags": ["Public", "Standalone"],
//       "Properties": { "SizeX": 128, "Mode": "Maps", "Offset": { "X": 1.0, "Y": 2.0, "Z": 3.0 },
//                       "Other": "/Game/Maps/Arena.Arena", "Names": ["a", "b"] } }
//   ]
// }
//
// Objects are listed outers first; "Outer" is the path below the package ("" for the package itself,
// "Level" or "Level.Sub"). "Flags" holds RF_ flag names without the prefix (or a number). An object that
// already exists under that outer and name with the same class (a default subobject made by its
// outer's constructor) is reused. All objects are made before any property is set, so references
// between them resolve; then every object gets PostLoad.
#include "UObject/Package.h"

#include "ObjectRegistry.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/PropertyJson.h"
#include "UObject/UObjectHash.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace
{
	// Extension includes the leading dot, because LoadPackage and SavePackage look it up with
	// FPaths::GetExtension(Filename, true). An entry registered as "umap" would never match
	// ".umap"; letter case does not matter.
	struct FLoaderEntry
	{
		FString Extension;
		FPackageFileLoader Loader;
	};

	// One mutex guards both the loader and the saver list. It is created on first use and never
	// deleted, as are the lists, so registration works during static initialization and
	// unregistration still works during shutdown, whatever the order of the modules.
	std::mutex& LoaderMutex()
	{
		static std::mutex* Mutex = new std::mutex();
		return *Mutex;
	}

	TArray<FLoaderEntry>& Loaders()
	{
		static TArray<FLoaderEntry>* Entries = new TArray<FLoaderEntry>();
		return *Entries;
	}

	struct FSaverEntry
	{
		FString Extension;
		FPackageFileSaver Saver;
	};

	TArray<FSaverEntry>& Savers()
	{
		static TArray<FSaverEntry>* Entries = new TArray<FSaverEntry>();
		return *Entries;
	}

	// Packages whose loader is running right now. LoadPackage returns a member of this set as it
	// stands instead of starting its loader again, which ends the recursion when two packages
	// refer to each other.
	std::unordered_set<const UPackage*>& PackagesBeingLoaded()
	{
		static std::unordered_set<const UPackage*>* Set = new std::unordered_set<const UPackage*>();
		return *Set;
	}

	// Used in both directions, by ReadFlags and WriteFlags. A flag without a row here is left out
	// when saving, and its name is an error when loading, so a new row makes files that older
	// tables reject.
	const struct
	{
		const TCHAR* Name;
		EObjectFlags Flag;
	} GFlagNames[] = {
	    {TEXT("Public"), RF_Public},
	    {TEXT("Standalone"), RF_Standalone},
	    {TEXT("Transactional"), RF_Transactional},
	    {TEXT("ArchetypeObject"), RF_ArchetypeObject},
	    {TEXT("Transient"), RF_Transient},
	    {TEXT("DefaultSubObject"), RF_DefaultSubObject},
	    {TEXT("TextExportTransient"), RF_TextExportTransient},
	    {TEXT("DuplicateTransient"), RF_DuplicateTransient},
	    {TEXT("NonPIEDuplicateTransient"), RF_NonPIEDuplicateTransient},
	};

	// A missing value succeeds with RF_NoFlags. Otherwise a number or an array of names is
	// accepted. On failure OutFlags may already hold the names read before the bad one, so callers
	// must look at the result first.
	bool ReadFlags(const TSharedPtr<FJsonValue>& Json, EObjectFlags& OutFlags, FString& OutError)
	{
		OutFlags = RF_NoFlags;
		if (!Json.IsValid())
		{
			return true;
		}
		double Number = 0.0;
		if (Json->Type == EJson::Number && Json->TryGetNumber(Number))
		{
			// The number is cut to an integer and only the bits in RF_Load survive, so a file
			// cannot set run-time state through the numeric form.
			OutFlags = EObjectFlags(int64(Number) & RF_Load);
			return true;
		}
		const TArray<TSharedPtr<FJsonValue>>* Names = nullptr;
		if (!Json->TryGetArray(Names))
		{
			OutError = TEXT("'Flags': expected an array of flag names");
			return false;
		}
		for (const TSharedPtr<FJsonValue>& Item : *Names)
		{
			FString Name;
			if (!Item.IsValid() || !Item->TryGetString(Name))
			{
				OutError = TEXT("'Flags': expected flag names");
				return false;
			}
			// Both "Public" and "RF_Public" are accepted; WriteFlags uses the short form.
			Name.RemoveFromStart(TEXT("RF_"));
			bool bKnown = false;
			for (const auto& Entry : GFlagNames)
			{
				if (Name.Equals(Entry.Name, ESearchCase::IgnoreCase))
				{
					OutFlags = EObjectFlags(OutFlags | Entry.Flag);
					bKnown = true;
				}
			}
			if (!bKnown)
			{
				OutError = FString::Printf(TEXT("'Flags': unknown flag '%s'"), *Name);
				return false;
			}
		}
		return true;
	}

	// Flags outside the table vanish silently. That suits RF_WasLoaded, RF_NeedPostLoad and
	// RF_LoadCompleted, which LoadJsonPackage sets itself on each load.
	TArray<TSharedPtr<FJsonValue>> WriteFlags(EObjectFlags Flags)
	{
		TArray<TSharedPtr<FJsonValue>> Names;
		for (const auto& Entry : GFlagNames)
		{
			if (Flags & Entry.Flag)
			{
				Names.Add(MakeShared<FJsonValueString>(FString(Entry.Name)));
			}
		}
		return Names;
	}

	// A path with a dot names one exact class and may load the package that holds it. A name
	// without a dot is only searched among the classes already in memory, in any package. Returns
	// null when nothing matches.
	UClass* FindClassByPath(const FString& Path)
	{
		if (Path.Contains(TEXT(".")))
		{
			if (UClass* Class = FindObject<UClass>(nullptr, *Path))
			{
				return Class;
			}
			return LoadObject<UClass>(nullptr, *Path, nullptr, LOAD_NoWarn);
		}
		FString Short = Path;
		// Strips a C++ prefix, but only if the name as written is unknown and a second capital
		// follows. "UTexture2D" becomes "Texture2D", while "Actor" stays whole because its second
		// letter is lower case.
		if (Short.Len() > 1 && (Short[0] == 'U' || Short[0] == 'A') && Short[1] >= 'A' && Short[1] <= 'Z' &&
		    !FindObject<UClass>(ANY_PACKAGE, *Short))
		{
			Short = Short.Mid(1);
		}
		return FindObject<UClass>(ANY_PACKAGE, *Short);
	}

	// Works in passes: make or reuse all objects, import their properties, run PostLoad, then
	// broadcast. The first error returns false and leaves the objects made so far in the package;
	// LoadPackage decides what happens to them.
	bool LoadJsonPackage(UPackage* Package, const FString& Filename)
	{
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *Filename))
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("%s: cannot read the package file"), *Filename);
			return false;
		}
		TSharedPtr<FJsonObject> Root;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) || !Root.IsValid())
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("%s: not a valid package file (JSON expected)"), *Filename);
			return false;
		}
		const TArray<TSharedPtr<FJsonValue>>* Objects = nullptr;
		// An empty array is valid and gives a package without objects; only a missing field, or
		// one that is not an array, is an error.
		if (!Root->TryGetArrayField(TEXT("Objects"), Objects))
		{
			UE_LOG(LogUObjectGlobals, Error, TEXT("%s: field 'Objects' (an array) is missing"), *Filename);
			return false;
		}
		struct FPending
		{
			UObject* Object;
			TSharedPtr<FJsonObject> Properties;
			FString Name;
		};
		// Keeps the order of the file, so an index into it equals the index in "Objects", and the
		// messages of the second pass point at the right entry.
		TArray<FPending> Made;
		for (int32 Index = 0; Index < Objects->Num(); ++Index)
		{
			const TSharedPtr<FJsonObject>* Entry = nullptr;
			auto Report = [&](const FString& Field, const FString& Reason) {
				UE_LOG(LogUObjectGlobals, Error, TEXT("%s: Objects[%d]: field '%s': %s"), *Filename, Index, *Field,
				       *Reason);
			};
			if (!(*Objects)[Index].IsValid() || !(*Objects)[Index]->TryGetObject(Entry))
			{
				Report(TEXT("Objects"), TEXT("expected an object"));
				return false;
			}
			FString Name;
			FString ClassPath;
			FString OuterPath;
			if (!(*Entry)->TryGetStringField(TEXT("Name"), Name) || Name.IsEmpty())
			{
				Report(TEXT("Name"), TEXT("missing"));
				return false;
			}
			if (!(*Entry)->TryGetStringField(TEXT("Class"), ClassPath))
			{
				Report(TEXT("Class"), TEXT("missing"));
				return false;
			}
			UClass* Class = FindClassByPath(ClassPath);
			if (!Class)
			{
				Report(TEXT("Class"), FString::Printf(TEXT("unknown class '%s'"), *ClassPath));
				return false;
			}
			if (Class->HasAnyClassFlags(CLASS_Abstract))
			{
				Report(TEXT("Class"), FString::Printf(TEXT("class '%s' is abstract"), *ClassPath));
				return false;
			}
			(*Entry)->TryGetStringField(TEXT("Outer"), OuterPath);
			// A missing "Outer" means the same as an empty one: the object sits directly in the
			// package.
			UObject* Outer = Package;
			if (!OuterPath.IsEmpty())
			{
				// The search starts at the package and sees just what exists at this moment:
				// earlier entries and subobjects their constructors made. An entry listed before
				// its outer therefore fails here.
				Outer = StaticFindObject(UObject::StaticClass(), Package, *OuterPath, false);
				if (!Outer)
				{
					Report(TEXT("Outer"), FString::Printf(TEXT("no object '%s' before this one"), *OuterPath));
					return false;
				}
			}
			EObjectFlags Flags = RF_NoFlags;
			FString FlagError;
			if (!ReadFlags((*Entry)->TryGetField(TEXT("Flags")), Flags, FlagError))
			{
				UE_LOG(LogUObjectGlobals, Error, TEXT("%s: Objects[%d]: field %s"), *Filename, Index, *FlagError);
				return false;
			}
			// The search passes no class on purpose. An object of the same name but another class
			// must be found and reported below, not have a second object created over its name.
			UObject* Object = StaticFindObjectFast(nullptr, Outer, FName(*Name));
			if (Object && Object->GetClass() != Class)
			{
				Report(TEXT("Class"), FString::Printf(TEXT("'%s' already exists with class %s"), *Object->GetPathName(),
				                                      *Object->GetClass()->GetName()));
				return false;
			}
			if (Object)
			{
				// A reused object keeps the flags it has and gains those from the file.
				// RF_NeedPostLoad is not added here; the PostLoad pass sets it for new and reused
				// objects alike.
				Object->SetFlags(EObjectFlags(Flags | RF_WasLoaded));
			}
			else
			{
				Object = NewObject<UObject>(Outer, Class, FName(*Name),
				                            EObjectFlags(Flags | RF_WasLoaded | RF_NeedPostLoad));
			}
			const TSharedPtr<FJsonObject>* Properties = nullptr;
			(*Entry)->TryGetObjectField(TEXT("Properties"), Properties);
			// "Properties" is optional. Without it the pointer stays null and the import pass
			// skips the object, which still gets PostLoad.
			Made.Add(FPending{Object, Properties ? *Properties : TSharedPtr<FJsonObject>(), Name});
		}
		for (int32 Index = 0; Index < Made.Num(); ++Index)
		{
			FString Error;
			// One bad property fails the whole file. As this pass finishes before the next one
			// starts, no object has been through the PostLoad loop below when that happens.
			if (Made[Index].Properties.IsValid() &&
			    !HostPropertyJson::ImportStruct(Made[Index].Object->GetClass(), Made[Index].Properties,
			                                    Made[Index].Object, Made[Index].Object, Error))
			{
				UE_LOG(LogUObjectGlobals, Error, TEXT("%s: Objects[%d] (%s): field 'Properties': %s"), *Filename, Index,
				       *Made[Index].Name, *Error);
				return false;
			}
		}
		for (const FPending& Pending : Made)
		{
			// ConditionalPostLoad acts only on objects that carry RF_NeedPostLoad, and reused ones
			// may lack it, so it is set again just before the call.
			Pending.Object->SetFlags(RF_NeedPostLoad);
			Pending.Object->ConditionalPostLoad();
			Pending.Object->SetFlags(RF_LoadCompleted);
		}
		// A loop of its own, so that a listener reaching from one object to another finds PostLoad
		// done on both. The package is not yet marked fully loaded, but LoadPackage called from a
		// listener still returns it, because it is in PackagesBeingLoaded.
		for (const FPending& Pending : Made)
		{
			FCoreUObjectDelegates::OnAssetLoaded.Broadcast(Pending.Object);
		}
		return true;
	}

	// Counts the outers between the object and the package. For "Level.Sub" in the package, Level
	// has depth 0 and Sub has depth 1.
	int32 Depth(const UObject* Object, const UPackage* Package)
	{
		int32 Result = 0;
		for (const UObject* Outer = Object->GetOuter(); Outer && Outer != Package; Outer = Outer->GetOuter())
		{
			++Result;
		}
		return Result;
	}

	// Builds the path from the inside out by putting each further outer in front. For an object
	// inside Sub inside Level it starts with "Sub" and ends with "Level.Sub", the form
	// LoadJsonPackage looks up; directly in the package it is empty.
	FString OuterPathInPackage(const UObject* Object, const UPackage* Package)
	{
		const UObject* Outer = Object->GetOuter();
		if (!Outer || Outer == Package)
		{
			return FString();
		}
		FString Path = Outer->GetName();
		for (const UObject* Next = Outer->GetOuter(); Next && Next != Package; Next = Next->GetOuter())
		{
			Path = Next->GetName() + TEXT(".") + Path;
		}
		return Path;
	}
} // namespace

// Keeps one entry for each extension: registering it again replaces the loader, so the last caller
// wins.
void FPackageLoaders::Register(const FString& Extension, FPackageFileLoader Loader)
{
	std::lock_guard<std::mutex> Lock(LoaderMutex());
	for (FLoaderEntry& Entry : Loaders())
	{
		if (Entry.Extension.Equals(Extension, ESearchCase::IgnoreCase))
		{
			Entry.Loader = Loader;
			return;
		}
	}
	Loaders().Add(FLoaderEntry{Extension, Loader});
}

// Runs backwards so that removing an entry does not shift one that is still to be checked.
// Afterwards Find gives the JSON loader for this extension again.
void FPackageLoaders::Unregister(const FString& Extension)
{
	std::lock_guard<std::mutex> Lock(LoaderMutex());
	TArray<FLoaderEntry>& Entries = Loaders();
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (Entries[Index].Extension.Equals(Extension, ESearchCase::IgnoreCase))
		{
			Entries.RemoveAt(Index);
		}
	}
}

// The lock covers the search only. The caller runs the loader after it is released, so a loader
// can load further packages, which come back here, without deadlocking on the non-recursive mutex.
FPackageFileLoader FPackageLoaders::Find(const FString& Extension)
{
	{
		std::lock_guard<std::mutex> Lock(LoaderMutex());
		for (const FLoaderEntry& Entry : Loaders())
		{
			if (Entry.Extension.Equals(Extension, ESearchCase::IgnoreCase))
			{
				return Entry.Loader;
			}
		}
	}
	// Package files of our own format, unless another loader was registered for the extension.
	return &LoadJsonPackage;
}

// Same rules as for loaders: one entry for each extension, ignoring case, and a later registration
// replaces the earlier one.
void FPackageSavers::Register(const FString& Extension, FPackageFileSaver Saver)
{
	std::lock_guard<std::mutex> Lock(LoaderMutex());
	for (FSaverEntry& Entry : Savers())
	{
		if (Entry.Extension.Equals(Extension, ESearchCase::IgnoreCase))
		{
			Entry.Saver = Saver;
			return;
		}
	}
	Savers().Add(FSaverEntry{Extension, Saver});
}

void FPackageSavers::Unregister(const FString& Extension)
{
	std::lock_guard<std::mutex> Lock(LoaderMutex());
	TArray<FSaverEntry>& Entries = Savers();
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (Entries[Index].Extension.Equals(Extension, ESearchCase::IgnoreCase))
		{
			Entries.RemoveAt(Index);
		}
	}
}

// Unlike the loader lookup, this returns null when nothing is registered, and SavePackage then
// writes the JSON format itself.
FPackageFileSaver FPackageSavers::Find(const FString& Extension)
{
	std::lock_guard<std::mutex> Lock(LoaderMutex());
	for (const FSaverEntry& Entry : Savers())
	{
		if (Entry.Extension.Equals(Extension, ESearchCase::IgnoreCase))
		{
			return Entry.Saver;
		}
	}
	return nullptr;
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	return CreatePackage(nullptr, PackageName);
}

// Returns an existing package of that name unchanged, so the result is not necessarily empty or
// new. A null or empty name gets a unique one based on "/Temp/Untitled".
UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName)
{
	FString Name(PackageName ? PackageName : TEXT(""));
	if (Name.IsEmpty())
	{
		Name = MakeUniqueObjectName(nullptr, UPackage::StaticClass(), FName(TEXT("/Temp/Untitled"))).ToString();
	}
	if (UPackage* Existing = FindPackage(nullptr, *Name))
	{
		return Existing;
	}
	UPackage* Package = NewObject<UPackage>(nullptr, FName(*Name), RF_Public);
	// Stays set until the package is first loaded from or saved to a file; LoadPackage and
	// SavePackage clear it.
	Package->SetPackageFlags(PKG_NewlyCreated);
	return Package;
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	if (!PackageName || !*PackageName)
	{
		return nullptr;
	}
	// Registers compiled-in types that are still pending, so that packages which exist through
	// them can be found too.
	ProcessNewlyLoadedUObjects();
	// FNAME_Find does not add the text to the name table. A name that was never used comes back as
	// None, and then no package can have it, so the search ends early.
	const FName Name(PackageName, FNAME_Find);
	if (Name.IsNone())
	{
		return nullptr;
	}
	// With a null outer and bAnyOuter false, only a top-level object matches; bExactClass false
	// also admits classes derived from UPackage.
	return (UPackage*)FObjectRegistry::Get().FindFast(UPackage::StaticClass(), nullptr, Name, false, false, RF_NoFlags);
}

// Accepts a package name, an object path or a file name. Returns the package at once if it is
// loaded or being loaded, otherwise finds the file and hands it to the loader for its extension.
// Returns null on failure.
UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags, FArchive* InReaderOverride,
                      const FLinkerInstancingContext* InstancingContext)
{
	FString PackageName(InLongPackageName ? InLongPackageName : TEXT(""));
	if (PackageName.IsEmpty())
	{
		return nullptr;
	}
	FString Filename;
	// A leading slash is ambiguous: it starts package names but also absolute file names on some
	// platforms. The text counts as a file name only if such a file exists.
	if (!PackageName.StartsWith(TEXT("/")) || FPaths::FileExists(PackageName))
	{
		// A file name was given.
		Filename = PackageName;
		FString Converted;
		if (!FPackageName::TryConvertFilenameToLongPackageName(Filename, Converted))
		{
			UE_LOG(LogUObjectGlobals, Warning, TEXT("LoadPackage: '%s' is not under a mounted content folder"),
			       *PackageName);
			return nullptr;
		}
		PackageName = Converted;
	}
	else
	{
		// Cuts off the object part: "/Game/Maps/Arena.Arena" becomes "/Game/Maps/Arena".
		PackageName = FPackageName::ObjectPathToPackageName(PackageName);
	}
	UPackage* Package = FindPackage(nullptr, *PackageName);
	// A package that is still loading is returned half built; its objects may lack properties or
	// PostLoad. Callers inside a loader may keep the pointer but should not rely on its contents
	// yet.
	if (Package && (Package->IsFullyLoaded() || PackagesBeingLoaded().count(Package)))
	{
		return Package;
	}
	// The disk is searched only if no file name was given. On success this call also fills
	// Filename, whose extension picks the loader.
	if (Filename.IsEmpty() && !FPackageName::DoesPackageExist(PackageName, nullptr, &Filename))
	{
		if (Package && Package->GetLoadedPath().IsEmpty())
		{
			// A package made in memory (CreatePackage) has nothing more to load.
			Package->MarkAsFullyLoaded();
			return Package;
		}
		if (!(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
		{
			UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find package '%s'"), *PackageName);
		}
		return nullptr;
	}
	// Remembered for the failure path: only a package made by this call may be destroyed there.
	const bool bCreated = Package == nullptr;
	if (!Package)
	{
		Package = NewObject<UPackage>(nullptr, FName(*PackageName), RF_Public);
	}
	Package->SetLoadedPath(Filename);
	// Must come before the loader runs, or a reference back to this package would start loading it
	// a second time.
	PackagesBeingLoaded().insert(Package);
	const FPackageFileLoader Loader = FPackageLoaders::Find(FPaths::GetExtension(Filename, true));
	const bool bLoaded = Loader(Package, Filename);
	// Done before the result is checked, since the failure path may free the package and the set
	// would keep a dangling pointer.
	PackagesBeingLoaded().erase(Package);
	if (!bLoaded)
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Failed to load package '%s' from %s"), *PackageName, *Filename);
		// A package that existed before survives the failure. It is not marked fully loaded here,
		// so a later LoadPackage tries the file again.
		if (bCreated)
		{
			// Only what this load made goes: a collection here would sweep the unrooted work of whoever is loading.
			FObjectRegistry::Get().DestroyObjects({Package}, true);
		}
		return nullptr;
	}
	Package->ClearPackageFlags(PKG_NewlyCreated);
	Package->MarkAsFullyLoaded();
	// Cleared last, because creating objects and running PostLoad may have marked the package
	// dirty although it matches its file.
	Package->SetDirtyFlag(false);
	return Package;
}

void UPackage::FullyLoad()
{
	// The result of the load is not checked: the package counts as fully loaded afterwards either
	// way. LOAD_NoWarn silences the message for a package without a file, but not errors from
	// reading one.
	if (!IsFullyLoaded())
	{
		LoadPackage(nullptr, *GetName(), LOAD_NoWarn);
		MarkAsFullyLoaded();
	}
}

bool UPackage::SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename,
                           FOutputDevice* Error, FLinkerLoad* Conform, bool bForceByteSwapping,
                           bool bWarnOfLongFilename, uint32 SaveFlags, const ITargetPlatform* TargetPlatform,
                           const FDateTime& FinalTimeStamp, bool bSlowTask)
{
	return SavePackage(InOuter, Base, TopLevelFlags, Filename, Error, Conform, bForceByteSwapping, bWarnOfLongFilename,
	                   SaveFlags, TargetPlatform);
}

// A saver registered for the extension takes over completely and receives Base but not
// TopLevelFlags, so it chooses the objects itself. Otherwise the objects are filtered, sorted and
// written as JSON.
bool UPackage::SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename,
                           FOutputDevice* Error, FLinkerLoad* Conform, bool bForceByteSwapping,
                           bool bWarnOfLongFilename, uint32 SaveFlags, const ITargetPlatform* TargetPlatform)
{
	if (!InOuter || !Filename)
	{
		return false;
	}
	if (const FPackageFileSaver Saver = FPackageSavers::Find(FPaths::GetExtension(FString(Filename), true)))
	{
		if (!Saver(InOuter, Base, FString(Filename)))
		{
			return false;
		}
		InOuter->SetLoadedPath(FString(Filename));
		InOuter->ClearPackageFlags(PKG_NewlyCreated);
		if (!(SaveFlags & SAVE_KeepDirty))
		{
			InOuter->SetDirtyFlag(false);
		}
		return true;
	}
	TArray<UObject*> Inners;
	GetObjectsWithOuter(InOuter, Inners, true);
	TArray<UObject*> Saved;
	for (UObject* Object : Inners)
	{
		if (Object->HasAnyFlags(RF_Transient | RF_ClassDefaultObject) || Object->IsPendingKill())
		{
			continue;
		}
		// Top-level objects need the flags asked for (or to be the base); everything inside them is saved.
		const UObject* Top = Object;
		// Climbs to the ancestor directly below the package. For Sub inside Level this is Level,
		// so Level's flags decide about both.
		while (Top->GetOuter() && Top->GetOuter() != InOuter)
		{
			Top = Top->GetOuter();
		}
		// RF_NoFlags turns the filter off and saves everything. With a null Base, only the flags
		// decide.
		if (Top != Base && TopLevelFlags != RF_NoFlags && !Top->HasAnyFlags(TopLevelFlags))
		{
			continue;
		}
		Saved.Add(Object);
	}
	// The loader needs each outer to be listed before its contents, and sorting by depth ensures
	// that. A stable sort keeps objects of equal depth in the order they were collected.
	std::stable_sort(Saved.begin(), Saved.end(),
	                 [InOuter](const UObject* A, const UObject* B) { return Depth(A, InOuter) < Depth(B, InOuter); });

	TArray<TSharedPtr<FJsonValue>> Objects;
	for (UObject* Object : Saved)
	{
		TSharedRef<FJsonObject> Entry = MakeShared<FJsonObject>();
		// The full path contains a dot, so FindClassByPath looks for exactly this class and can
		// load its package if needed.
		Entry->SetStringField(TEXT("Class"), Object->GetClass()->GetPathName());
		Entry->SetStringField(TEXT("Name"), Object->GetName());
		Entry->SetStringField(TEXT("Outer"), OuterPathInPackage(Object, InOuter));
		Entry->SetArrayField(TEXT("Flags"), WriteFlags(Object->GetFlags()));
		Entry->SetObjectField(TEXT("Properties"),
		                      HostPropertyJson::ExportStruct(Object->GetClass(), Object,
		                                                     Object->GetClass()->GetDefaultObject(),
		                                                     CPF_Transient | CPF_DuplicateTransient));
		Objects.Add(MakeShared<FJsonValueObject>(TSharedPtr<FJsonObject>(Entry)));
	}
	TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	// For information only: LoadJsonPackage does not read it, as the package is already named when
	// the loader gets it.
	Root->SetStringField(TEXT("Package"), InOuter->GetName());
	Root->SetArrayField(TEXT("Objects"), Objects);
	FString Text;
	FJsonSerializer::Serialize(Root, TJsonWriterFactory<>::Create(&Text));
	const FString Directory = FPaths::GetPath(FString(Filename));
	// A bare file name has no directory part, and then there is nothing to create.
	if (!Directory.IsEmpty())
	{
		IFileManager::Get().MakeDirectory(*Directory, true);
	}
	if (!FFileHelper::SaveStringToFile(Text, Filename, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("Cannot write package file %s"), Filename);
		return false;
	}
	InOuter->SetLoadedPath(FString(Filename));
	// Memory and file now agree, so LoadPackage returns this package instead of reading the file
	// back over it.
	InOuter->MarkAsFullyLoaded();
	InOuter->ClearPackageFlags(PKG_NewlyCreated);
	// SAVE_KeepDirty leaves the dirty mark alone, for instance when writing a copy that should not
	// count as the user's save.
	if (!(SaveFlags & SAVE_KeepDirty))
	{
		InOuter->SetDirtyFlag(false);
	}
	return true;
}
