// Stands in for the engine's UObject/SoftObjectPath.h: a reference to an object by its path
// ("/Game/Maps/Arena.Arena:Sub.Object"), resolved or loaded on request. A path without an object name
// ("/Game/Maps/Arena") names the object called like the package's short name when it is resolved or loaded.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;

struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FSoftObjectPath& Other) = default;
	FSoftObjectPath(FSoftObjectPath&& Other) = default;
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	FSoftObjectPath(FName InAssetPathName, FString InSubPathString)
	    : AssetPathName(InAssetPathName), SubPathString(MoveTemp(InSubPathString))
	{
	}
	FSoftObjectPath(const UObject* InObject);
	FSoftObjectPath(TYPE_OF_NULLPTR) {}
	~FSoftObjectPath() = default;

	FSoftObjectPath& operator=(const FSoftObjectPath& Other) = default;
	FSoftObjectPath& operator=(FSoftObjectPath&& Other) = default;
	FSoftObjectPath& operator=(const FString& Path)
	{
		SetPath(Path);
		return *this;
	}
	FSoftObjectPath& operator=(TYPE_OF_NULLPTR)
	{
		Reset();
		return *this;
	}

	// "<AssetPathName>" or "<AssetPathName>:<SubPathString>"; empty for a null path.
	FString ToString() const;
	void ToString(FString& OutString) const { OutString = ToString(); }
	FORCEINLINE FName GetAssetPathName() const { return AssetPathName; }
	FORCEINLINE FString GetAssetPathString() const
	{
		return AssetPathName.IsNone() ? FString() : AssetPathName.ToString();
	}
	FORCEINLINE void SetAssetPathName(FName InAssetPathName) { AssetPathName = InAssetPathName; }
	FORCEINLINE const FString& GetSubPathString() const { return SubPathString; }
	FORCEINLINE void SetSubPathString(const FString& InSubPathString) { SubPathString = InSubPathString; }
	// "/Game/Maps/Arena" for "/Game/Maps/Arena.Arena".
	FString GetLongPackageName() const;
	// "Arena" for "/Game/Maps/Arena.Arena" (and for "/Game/Maps/Arena").
	FString GetAssetName() const;
	// Splits "Package.Object:Sub" into the asset path and the sub-path; an empty text or "None" gives a null path.
	void SetPath(const FString& Path);

	FORCEINLINE bool IsValid() const { return !AssetPathName.IsNone(); }
	FORCEINLINE bool IsNull() const { return AssetPathName.IsNone(); }
	FORCEINLINE bool IsAsset() const { return !AssetPathName.IsNone() && SubPathString.IsEmpty(); }
	FORCEINLINE bool IsSubobject() const { return !AssetPathName.IsNone() && !SubPathString.IsEmpty(); }
	FORCEINLINE void Reset()
	{
		AssetPathName = NAME_None;
		SubPathString.Reset();
	}

	// The object if it is in memory, else null (no loading).
	UObject* ResolveObject() const;
	// The object, loading its package when needed; null when it does not exist.
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const
	{
		return AssetPathName == Other.AssetPathName &&
		       SubPathString.Equals(Other.SubPathString, ESearchCase::IgnoreCase);
	}
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FSoftObjectPath& This) { return GetTypeHash(This.AssetPathName); }

	static FSoftObjectPath GetOrCreateIDForObject(const UObject* Object) { return FSoftObjectPath(Object); }

	// The text form used by properties (the path itself, or None).
	bool ExportTextItem(FString& ValueStr, FSoftObjectPath const& DefaultValue, UObject* Parent, int32 PortFlags,
	                    UObject* ExportRootScope) const;
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, class FOutputDevice* ErrorText);

	static UScriptStruct* StaticStruct();

private:
	FName AssetPathName;
	FString SubPathString;
};

// A soft path to a class.
struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
	using FSoftObjectPath::FSoftObjectPath;
	FSoftClassPath() = default;
	FSoftClassPath(const FSoftObjectPath& Other) : FSoftObjectPath(Other) {}
	FSoftClassPath(const UClass* InClass);

	UClass* ResolveClass() const;
	template <class T> UClass* TryLoadClass() const { return HostTryLoadClass(T::StaticClass()); }

private:
	UClass* HostTryLoadClass(UClass* BaseClass) const;
};

typedef FSoftObjectPath FStringAssetReference;
typedef FSoftClassPath FStringClassReference;
