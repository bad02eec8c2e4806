// The host's asset files: reading, field checks and error messages, and resolving the classes and enums they name.

#include "AssetFileReader.h"

#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include "JsonPropertyImport.h"
#include "MapLoader.h"

#include <cmath>

namespace HostMaps
{
	// Reads a JSON asset file, checks its fields one at a time, and turns the class and enum names
	// found in such files into loaded engine objects. A caller creates one reader per file, calls
	// ReadDocument, then passes the parsed objects to CheckFields and the typed getters. These
	// report problems through Fail, which keeps the first error in the reader and returns false,
	// so a caller can stop at once. The resolve functions are independent of the reader: they
	// return null with a reason, which the caller can hand to Fail together with the field's path.
	FAssetFileReader::FAssetFileReader(const FString& InFilename) : Filename(InFilename)
	{
		FString Full = FPaths::ConvertRelativePathToFull(Filename);
		FString Content = FPaths::ProjectContentDir();
		if (!Content.IsEmpty())
		{
			Content = FPaths::ConvertRelativePathToFull(Content);
			// The closing slash makes the prefix test stop at a folder boundary. Without it,
			// content folder "/P/Content" would also match "/P/ContentOld/A.umap". With it,
			// "/P/Content/Maps/A.umap" is shown as "Maps/A.umap".
			if (!Content.EndsWith(TEXT("/")))
			{
				Content += TEXT("/");
			}
		}
		DisplayName = !Content.IsEmpty() && Full.StartsWith(Content) ? Full.RightChop(Content.Len()) : Filename;
	}

	bool FAssetFileReader::ReadDocument(TSharedPtr<FJsonObject>& OutRoot)
	{
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *Filename))
		{
			return Fail(FString(), TEXT("cannot be read"));
		}
		TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Text);
		// Parsing can fail without a parser message, for example when the text holds no JSON
		// object, so the message decides between the two error texts. OutRoot is valid whenever
		// this returns true.
		if (!FJsonSerializer::Deserialize(Reader, OutRoot) || !OutRoot.IsValid())
		{
			const FString Message = Reader->GetErrorMessage();
			return Fail(FString(), Message.IsEmpty() ? FString(TEXT("not a JSON object"))
			                                         : FString::Printf(TEXT("invalid JSON: %s"), *Message));
		}
		return true;
	}

	bool FAssetFileReader::Fail(const FString& Field, const FString& Reason)
	{
		// Later errors are dropped because the first one is closest to the cause. Nothing resets
		// Error, so a reader that has failed keeps that message for its lifetime.
		if (Error.IsEmpty())
		{
			Error = Field.IsEmpty() ? FString::Printf(TEXT("%s: %s"), *DisplayName, *Reason)
			                        : FString::Printf(TEXT("%s: %s: %s"), *DisplayName, *Field, *Reason);
		}
		return false;
	}

	// Stops at the first key that matches no allowed name, so a misspelled optional field is
	// reported instead of being silently ignored. Object must be valid, since it is dereferenced
	// without a test.
	bool FAssetFileReader::CheckFields(const TSharedPtr<FJsonObject>& Object, const FString& Path,
	                                   std::initializer_list<const TCHAR*> Allowed)
	{
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
		{
			bool bKnown = false;
			for (const TCHAR* Key : Allowed)
			{
				// FString's == ignores case, so the Strcmp is what makes the match exact: "Parent"
				// is rejected where "parent" is allowed.
				if (Field.Key == Key && FCString::Strcmp(*Field.Key, Key) == 0)
				{
					bKnown = true;
					break;
				}
			}
			if (!bKnown)
			{
				FString Known;
				for (const TCHAR* Key : Allowed)
				{
					Known += Known.IsEmpty() ? FString(Key) : FString(TEXT(", ")) + Key;
				}
				return Fail(Join(Path, *Field.Key),
				            FString::Printf(TEXT("unknown field (expected one of: %s)"), *Known));
			}
		}
		return true;
	}

	bool FAssetFileReader::GetString(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
	                                 FString& Out, bool bRequired)
	{
		const TSharedPtr<FJsonValue> Value = Object->TryGetField(Key);
		if (!Value.IsValid())
		{
			return bRequired ? Fail(Join(Path, Key), TEXT("missing")) : true;
		}
		// An explicit JSON null is a present value of another type, so it ends here as an error
		// rather than counting as absent.
		if (Value->Type != EJson::String)
		{
			return Fail(Join(Path, Key),
			            FString::Printf(TEXT("expected a string, got %s"), *HostJson::DescribeJson(Value)));
		}
		Out = Value->AsString();
		// An optional string may be empty and is passed on as such, so a caller that tests for
		// emptiness treats "" like an absent field.
		if (bRequired && Out.IsEmpty())
		{
			return Fail(Join(Path, Key), TEXT("must not be empty"));
		}
		return true;
	}

	bool FAssetFileReader::GetBool(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
	                               bool& Out)
	{
		const TSharedPtr<FJsonValue> Value = Object->TryGetField(Key);
		if (!Value.IsValid())
		{
			return true;
		}
		if (Value->Type != EJson::Boolean)
		{
			return Fail(Join(Path, Key),
			            FString::Printf(TEXT("expected true or false, got %s"), *HostJson::DescribeJson(Value)));
		}
		Out = Value->AsBool();
		return true;
	}

	bool FAssetFileReader::GetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
	                                 double& Out)
	{
		const TSharedPtr<FJsonValue> Value = Object->TryGetField(Key);
		if (!Value.IsValid())
		{
			return true;
		}
		// The type is tested before the conversion because JSON values can convert between types:
		// without this, the string "5" could pass as the number 5.
		if (Value->Type != EJson::Number)
		{
			return Fail(Join(Path, Key),
			            FString::Printf(TEXT("expected a number, got %s"), *HostJson::DescribeJson(Value)));
		}
		Out = Value->AsNumber();
		return true;
	}

	bool FAssetFileReader::GetArray(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
	                                const TArray<TSharedPtr<FJsonValue>>*& Out)
	{
		const TSharedPtr<FJsonValue> Value = Object->TryGetField(Key);
		if (!Value.IsValid())
		{
			return true;
		}
		if (Value->Type != EJson::Array)
		{
			return Fail(Join(Path, Key),
			            FString::Printf(TEXT("expected an array, got %s"), *HostJson::DescribeJson(Value)));
		}
		// Out borrows the array stored inside the document, so it must not be used after the JSON
		// object is released. An absent field leaves the caller's pointer as it was, which is why
		// callers start with null.
		Out = &Value->AsArray();
		return true;
	}

	bool FAssetFileReader::GetObject(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
	                                 TSharedPtr<FJsonObject>& Out)
	{
		const TSharedPtr<FJsonValue> Value = Object->TryGetField(Key);
		if (!Value.IsValid())
		{
			return true;
		}
		if (Value->Type != EJson::Object)
		{
			return Fail(Join(Path, Key),
			            FString::Printf(TEXT("expected an object, got %s"), *HostJson::DescribeJson(Value)));
		}
		Out = Value->AsObject();
		return true;
	}

	bool FAssetFileReader::GetText(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
	                               FString& Out)
	{
		const TSharedPtr<FJsonValue> Value = Object->TryGetField(Key);
		if (!Value.IsValid())
		{
			return true;
		}
		if (Value->Type == EJson::String)
		{
			Out = Value->AsString();
			return true;
		}
		if (Value->Type == EJson::Number)
		{
			// Whole numbers are written without a fraction ("5", not "5.0"), as a person would type them.
			const double Number = Value->AsNumber();
			// The size limit keeps the cast well inside the range of a 64-bit integer, and below
			// it doubles hold whole numbers exactly. So 5.0 gives "5" and -3 gives "-3", while
			// 0.25 or 1e20 go through SanitizeFloat.
			Out = Number == std::floor(Number) && std::fabs(Number) < 1e15
			          ? FString::Printf(TEXT("%lld"), (long long)Number)
			          : FString::SanitizeFloat(Number);
			return true;
		}
		return Fail(Join(Path, Key),
		            FString::Printf(TEXT("expected text or a number, got %s"), *HostJson::DescribeJson(Value)));
	}

	bool IsValidObjectName(const FString& Name)
	{
		if (Name.IsEmpty())
		{
			return false;
		}
		for (TCHAR C : Name)
		{
			// Besides the separators of object paths, this refuses commas, backslashes and control
			// characters (codes below 32, such as tab and newline). Other characters, including
			// non-ASCII letters, pass.
			if (C == ' ' || C == '.' || C == ':' || C == '/' || C == '\\' || C == '"' || C == '\'' || C == ',' ||
			    C < 32)
			{
				return false;
			}
		}
		return true;
	}

	// Recognises a document by its single top-level key, "blueprint" or "enum". A second key of
	// any name makes it false, and the value under the key is not examined. A null Root gives
	// false.
	bool IsHostAssetDocument(const TSharedPtr<FJsonObject>& Root)
	{
		return Root.IsValid() && Root->Values.Num() == 1 &&
		       (Root->HasField(TEXT("blueprint")) || Root->HasField(TEXT("enum")));
	}

	namespace
	{
		/** Loads the asset package of a content path; OutReason carries the asset file's own error when it fails to
		 * load. */
		UPackage* LoadAssetPackage(const FString& PackageName, FString& OutReason)
		{
			// A package already in memory is returned before the disk is consulted, so it needs no
			// file and is not loaded twice.
			if (UPackage* Existing = FindPackage(nullptr, *PackageName))
			{
				return Existing;
			}
			if (!FPackageName::DoesPackageExist(PackageName))
			{
				OutReason = FString::Printf(TEXT("no asset %s"), *PackageName);
				return nullptr;
			}
			EnsureLoadersRegistered();
			// The last asset error is shared state outside this function. Clearing it just before
			// the load ensures that a message read afterwards does not come from an earlier asset.
			ClearLastAssetError();
			UPackage* Package = LoadPackage(nullptr, *PackageName, LOAD_None);
			if (!Package)
			{
				const FString AssetError = GetLastAssetError();
				OutReason = AssetError.IsEmpty()
				                ? FString::Printf(TEXT("asset %s failed to load"), *PackageName)
				                : FString::Printf(TEXT("asset %s failed to load (%s)"), *PackageName, *AssetError);
			}
			return Package;
		}
	} // namespace

	// The form of the name picks the lookup: "/Script/" searches native classes, any other leading
	// slash loads an asset, and the rest is taken as a short name. The "/Script/" test must come
	// first, since those names also start with a slash.
	UClass* ResolveClass(const FString& Name, UClass* Base, FString& OutReason)
	{
		UClass* Class = nullptr;
		if (Name.StartsWith(TEXT("/Script/")))
		{
			Class = FindObject<UClass>(nullptr, *Name);
			// The cine camera classes live in the engine's own module here.
			const FString CinematicPrefix = TEXT("/Script/CinematicCamera.");
			// Tried only after the exact path has failed:
			// "/Script/CinematicCamera.CineCameraActor" is looked up again as
			// "/Script/Engine.CineCameraActor".
			if (!Class && Name.StartsWith(CinematicPrefix))
			{
				Class = FindObject<UClass>(nullptr,
				                           *(FString(TEXT("/Script/Engine.")) + Name.RightChop(CinematicPrefix.Len())));
			}
		}
		else if (Name.StartsWith(TEXT("/")))
		{
			// Split leaves its outputs alone when there is no dot, so PackageName starts as the
			// whole name. "/Game/Blueprints/Base.Base_C" splits into "/Game/Blueprints/Base" and
			// "Base_C", with short name "Base"; an object name other than "Base" or "Base_C" is
			// refused before anything is loaded.
			FString PackageName = Name;
			FString ObjectName;
			Name.Split(TEXT("."), &PackageName, &ObjectName);
			const FString ShortName = FPackageName::GetShortName(PackageName);
			if (!ObjectName.IsEmpty() && ObjectName != ShortName && ObjectName != ShortName + TEXT("_C"))
			{
				OutReason = FString::Printf(TEXT("unknown class %s (a blueprint asset's class is %s.%s_C)"), *Name,
				                            *PackageName, *ShortName);
				return nullptr;
			}
			UPackage* Package = LoadAssetPackage(PackageName, OutReason);
			if (!Package)
			{
				return nullptr;
			}
			Class = FindObject<UClass>(Package, *(ShortName + TEXT("_C")));
			if (!Class)
			{
				OutReason = FString::Printf(TEXT("asset %s holds no blueprint class"), *PackageName);
				return nullptr;
			}
		}
		else if (IsValidObjectName(Name))
		{
			// Engine classes are tried first, so a short name shared with another package resolves
			// to the Engine one.
			Class = FindObject<UClass>(nullptr, *(FString(TEXT("/Script/Engine.")) + Name));
			if (!Class)
			{
				Class = FindObject<UClass>(ANY_PACKAGE, *Name);
			}
		}
		if (!Class)
		{
			OutReason = FString::Printf(TEXT("unknown class %s"), *Name);
			return nullptr;
		}
		// A null Base accepts every class. IsChildOf also holds for Base itself, so naming the
		// base class directly is allowed.
		if (Base && !Class->IsChildOf(Base))
		{
			OutReason = FString::Printf(TEXT("class %s does not derive from %s"), *Name, *Base->GetName());
			return nullptr;
		}
		return Class;
	}

	UEnum* ResolveEnum(const FString& Path, FString& OutReason)
	{
		UEnum* Enum = nullptr;
		if (Path.StartsWith(TEXT("/Script/")))
		{
			Enum = FindObject<UEnum>(nullptr, *Path);
		}
		else if (Path.StartsWith(TEXT("/")))
		{
			FString PackageName = Path;
			FString ObjectName;
			Path.Split(TEXT("."), &PackageName, &ObjectName);
			UPackage* Package = LoadAssetPackage(PackageName, OutReason);
			if (!Package)
			{
				return nullptr;
			}
			// Unlike a blueprint class, an enum has no "_C" suffix: "/Game/Enums/EMode" looks for
			// "EMode" in its package, and a name after the dot is used as written.
			Enum = FindObject<UEnum>(Package,
			                         *(ObjectName.IsEmpty() ? FPackageName::GetShortName(PackageName) : ObjectName));
		}
		// A path without a leading slash reaches this point with no lookup made. OutReason should
		// be empty on entry, because text already in it is kept instead of this message.
		if (!Enum && OutReason.IsEmpty())
		{
			OutReason = FString::Printf(TEXT("unknown enum %s"), *Path);
		}
		return Enum;
	}
} // namespace HostMaps
