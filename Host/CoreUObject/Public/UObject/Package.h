// Stands in for the engine's UObject/Package.h: packages (the outermost objects, one per asset or map file), their
// loading and saving, and the registry of file loaders by extension. Package files are JSON text of our own (see
// PackageFile.h); ".umap" files are read by the loader the world code registers.
#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "UObject/Object.h"

class FOutputDevice;
class FLinkerLoad;
class ITargetPlatform;

enum EPackageFlags : uint32
{
	PKG_None = 0x00000000,
	PKG_NewlyCreated = 0x00000001,
	PKG_ClientOptional = 0x00000002,
	PKG_ServerSideOnly = 0x00000004,
	PKG_CompiledIn = 0x00000010,
	PKG_ForDiffing = 0x00000020,
	PKG_EditorOnly = 0x00000040,
	PKG_Developer = 0x00000080,
	PKG_ContainsMapData = 0x00004000,
	PKG_PlayInEditor = 0x00100000,
	PKG_ContainsScript = 0x00200000,
	PKG_ContainsMap = 0x00020000,
};
ENUM_CLASS_FLAGS(EPackageFlags)

enum ESaveFlags
{
	SAVE_None = 0x00000000,
	SAVE_NoError = 0x00000001,
	SAVE_FromAutosave = 0x00000002,
	SAVE_KeepDirty = 0x00000004,
	SAVE_KeepGUID = 0x00000008,
	SAVE_Async = 0x00000010,
	SAVE_Unversioned = 0x00000020,
	SAVE_CutdownPackage = 0x00000040,
	SAVE_KeepEditorOnlyCookedPackages = 0x00000080,
	SAVE_Concurrent = 0x00000100,
	SAVE_DiffOnly = 0x00000200,
	SAVE_DiffCallstack = 0x00000400,
	SAVE_ComputeHash = 0x00000800,
	SAVE_CompareLinker = 0x00001000,
};

namespace ESavePackageResult
{
	enum Type
	{
		Success,
		Canceled,
		Error,
		MissingFile,
		ReplaceCompletely,
		ContainsEditorOnlyData,
		ReferencedOnlyByEditorOnlyData,
		DifferentContent,
		GenerateStub,
		Timeout,
	};
}

struct FSavePackageResultStruct
{
	ESavePackageResult::Type Result = ESavePackageResult::Error;
	FSavePackageResultStruct() = default;
	FSavePackageResultStruct(ESavePackageResult::Type InResult) : Result(InResult) {}
	bool operator==(ESavePackageResult::Type Other) const { return Result == Other; }
	bool operator!=(ESavePackageResult::Type Other) const { return Result != Other; }
	bool IsSuccessful() const { return Result == ESavePackageResult::Success; }
};

class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_CLASS(UPackage, UObject, CLASS_Intrinsic | CLASS_Native, CASTCLASS_UPackage, TEXT("/Script/CoreUObject"),
	              COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UPackage)

public:
	UPackage() = default;

	void SetDirtyFlag(bool bIsDirty) { bDirty = bIsDirty; }
	bool IsDirty() const { return bDirty; }
	void SetPackageFlags(EPackageFlags NewFlags) { PackageFlags = EPackageFlags(PackageFlags | NewFlags); }
	void ClearPackageFlags(EPackageFlags NewFlags) { PackageFlags = EPackageFlags(PackageFlags & ~NewFlags); }
	bool HasAnyPackageFlags(EPackageFlags FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }
	EPackageFlags GetPackageFlags() const { return PackageFlags; }
	bool IsFullyLoaded() const { return bHasBeenFullyLoaded; }
	void MarkAsFullyLoaded() { bHasBeenFullyLoaded = true; }
	// Loads the package's file when it has one and has not been loaded yet.
	void FullyLoad();

	// The file the package was loaded from or saved to (empty when none).
	const FString& GetLoadedPath() const { return FileName; }
	void SetLoadedPath(const FString& InFileName) { FileName = InFileName; }
	FName FileName_Name() const { return FName(*FileName); }

	// Writes the package's objects (those with TopLevelFlags, or Base and its subobjects) to Filename in
	// the package text format. False with an error on the device when the file cannot be written.
	static bool SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename,
	                        FOutputDevice* Error = nullptr, FLinkerLoad* Conform = nullptr,
	                        bool bForceByteSwapping = false, bool bWarnOfLongFilename = true,
	                        uint32 SaveFlags = SAVE_None, const ITargetPlatform* TargetPlatform = nullptr);
	// The engine's full form; the time stamp is not used.
	static bool SavePackage(UPackage* InOuter, UObject* Base, EObjectFlags TopLevelFlags, const TCHAR* Filename,
	                        FOutputDevice* Error, FLinkerLoad* Conform, bool bForceByteSwapping,
	                        bool bWarnOfLongFilename, uint32 SaveFlags, const ITargetPlatform* TargetPlatform,
	                        const FDateTime& FinalTimeStamp, bool bSlowTask = true);

	bool IsAsset() const override { return false; }

private:
	FString FileName;
	EPackageFlags PackageFlags = PKG_None;
	bool bDirty = false;
	bool bHasBeenFullyLoaded = false;
};

// Readers of package files by extension (".uasset", ".umap"). A loader fills the (possibly newly created)
// package from the file and returns false with a log line when the file is malformed.
typedef bool (*FPackageFileLoader)(UPackage* Package, const FString& Filename);

struct COREUOBJECT_API FPackageLoaders
{
	// Replaces the loader of that extension (with the dot, compared without regard to case).
	static void Register(const FString& Extension, FPackageFileLoader Loader);
	static void Unregister(const FString& Extension);
	static FPackageFileLoader Find(const FString& Extension);
};

// Writers of package files by extension (".umap"). SavePackage hands a package whose file has a registered
// extension to its writer instead of writing the package text format; false with a log line when it cannot.
typedef bool (*FPackageFileSaver)(UPackage* Package, UObject* Base, const FString& Filename);

struct COREUOBJECT_API FPackageSavers
{
	// Replaces the writer of that extension (with the dot, compared without regard to case).
	static void Register(const FString& Extension, FPackageFileSaver Saver);
	static void Unregister(const FString& Extension);
	// The writer of that extension, or null for the package text format.
	static FPackageFileSaver Find(const FString& Extension);
};
