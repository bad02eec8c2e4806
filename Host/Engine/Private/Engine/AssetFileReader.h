// Reading the host's own asset files (maps, blueprints, enums): the JSON document and error messages that name the file
// and the field.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"

class UClass;
class UEnum;

namespace HostMaps
{
	/** One file being read; the first error is kept as "<file>: <field>: <reason>". */
	class FAssetFileReader
	{
	public:
		explicit FAssetFileReader(const FString& InFilename);

		/** Reads and parses the file; false (with the error set) when it is missing or not a JSON object. */
		bool ReadDocument(TSharedPtr<FJsonObject>& OutRoot);

		/** Records an error for Field (a path such as "actors[2].class") and returns false. */
		bool Fail(const FString& Field, const FString& Reason);

		const FString& GetError() const { return Error; }
		/** The file as shown in messages: relative to the project's content folder when it lies in it. */
		const FString& GetDisplayName() const { return DisplayName; }

		/** False (with an error) when Object has a key not in Allowed. */
		bool CheckFields(const TSharedPtr<FJsonObject>& Object, const FString& Path,
		                 std::initializer_list<const TCHAR*> Allowed);

		/** Typed optional fields: absent leaves Out unchanged and returns true; a value of another type is an error. */
		bool GetString(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key, FString& Out,
		               bool bRequired = false);
		bool GetBool(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key, bool& Out);
		bool GetNumber(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key, double& Out);
		bool GetArray(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
		              const TArray<TSharedPtr<FJsonValue>>*& Out);
		bool GetObject(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key,
		               TSharedPtr<FJsonObject>& Out);
		/** Metadata text: a string, or a number written as text. */
		bool GetText(const TSharedPtr<FJsonObject>& Object, const FString& Path, const TCHAR* Key, FString& Out);

		static FString Join(const FString& Path, const TCHAR* Key)
		{
			return Path.IsEmpty() ? FString(Key) : Path + TEXT(".") + Key;
		}
		static FString Index(const FString& Path, int32 Index) { return FString::Printf(TEXT("%s[%d]"), *Path, Index); }

	private:
		FString Filename;
		FString DisplayName;
		FString Error;
	};

	/** True for an object name usable in a package: not empty and without spaces, dots, colons, slashes or quotes. */
	bool IsValidObjectName(const FString& Name);

	/**
	 * A class by name: "/Script/Module.Class", a blueprint asset ("/Game/Blueprints/Base", ".Base" or ".Base_C" may
	 * follow), or a native class's short name ("CameraActor"). Null with OutReason when not found or not derived from
	 * Base.
	 */
	UClass* ResolveClass(const FString& Name, UClass* Base, FString& OutReason);

	/** An enum by path: an enum asset ("/Game/Enums/EMode") or a native enum ("/Script/Module.EMode"). */
	UEnum* ResolveEnum(const FString& Path, FString& OutReason);

	/** Builds the blueprint class and enum assets the host's own ".uasset" files describe; other asset files are not
	 * these. */
	bool IsHostAssetDocument(const TSharedPtr<FJsonObject>& Root);
} // namespace HostMaps
