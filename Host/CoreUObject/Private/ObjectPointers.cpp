/*
 * Implements references that do not keep a raw pointer: weak pointers, which pair a registry slot
 * with a serial number, and soft paths, which name an object as text. A soft pointer joins the
 * two, trying its cached weak pointer first and falling back to the path, which it resolves in
 * memory or, on request, loads. Each successful fallback refreshes the cache. Class paths go the
 * same way and then pass a check that the result is a class derived from the wanted base.
 */
#include "ObjectRegistry.h"
#include "PropertyText.h"
#include "UObject/Package.h"
#include "UObject/PropertyPortFlags.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "Misc/PackageName.h"

// Null and objects without a registry index both reset the pointer. Otherwise the slot's current
// serial is remembered, which ties the pointer to this occupant of the slot and not to later ones.
void FWeakObjectPtr::operator=(const UObject* Object)
{
	if (Object && Object->GetUniqueID() != (uint32)INDEX_NONE)
	{
		ObjectIndex = (int32)Object->GetUniqueID();
		FObjectRegistry::FSlot* Slot = FObjectRegistry::Get().GetSlot(ObjectIndex);
		ObjectSerialNumber = Slot ? Slot->SerialNumber.load(std::memory_order_acquire) : 0;
	}
	else
	{
		Reset();
	}
}

UObject* FWeakObjectPtr::Get(bool bEvenIfPendingKill) const
{
	if (ObjectSerialNumber == 0)
	{
		return nullptr;
	}
	FObjectRegistry::FSlot* Slot = FObjectRegistry::Get().GetSlot(ObjectIndex);
	// Serial numbers tell apart the objects that used one slot in turn. A pointer made when slot 7
	// had serial 42 gives null once that object is gone, even after slot 7 is taken again with
	// serial 90.
	if (!Slot || Slot->SerialNumber.load(std::memory_order_acquire) != ObjectSerialNumber)
	{
		return nullptr;
	}
	if (!bEvenIfPendingKill && (Slot->InternalFlags.load(std::memory_order_acquire) &
	                            int32(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable)))
	{
		return nullptr;
	}
	return Slot->Object.load(std::memory_order_acquire);
}

// A pointer that was never set, or was reset, is not stale; only one that once had an object can
// be. The flag is inverted for Get: counting pending kill as stale means that Get must not return
// such objects.
bool FWeakObjectPtr::IsStale(bool bIncludingIfPendingKill, bool bThreadsafeTest) const
{
	if (ObjectSerialNumber == 0)
	{
		return false;
	}
	return Get(!bIncludingIfPendingKill) == nullptr;
}

FSoftObjectPath::FSoftObjectPath(const UObject* InObject)
{
	if (InObject)
	{
		SetPath(InObject->GetPathName());
	}
}

FString FSoftObjectPath::ToString() const
{
	if (AssetPathName.IsNone())
	{
		return FString();
	}
	FString Result = AssetPathName.ToString();
	if (!SubPathString.IsEmpty())
	{
		Result += TEXT(":");
		Result += SubPathString;
	}
	return Result;
}

FString FSoftObjectPath::GetLongPackageName() const
{
	return FPackageName::ObjectPathToPackageName(GetAssetPathString());
}

// "/Game/Maps/M.Level" gives "Level"; a bare package path such as "/Game/Maps/M" gives its last
// part, "M".
FString FSoftObjectPath::GetAssetName() const
{
	const FString Path = GetAssetPathString();
	int32 Dot = INDEX_NONE;
	if (Path.FindChar(TEXT('.'), Dot))
	{
		return Path.Mid(Dot + 1);
	}
	return FPackageName::GetShortName(Path);
}

void FSoftObjectPath::SetPath(const FString& InPath)
{
	FString Path = InPath.TrimStartAndEnd();
	// "Class'/Path.Object'" is accepted too.
	int32 Quote = INDEX_NONE;
	if (Path.FindChar(TEXT('\''), Quote) && Path.EndsWith(TEXT("'")))
	{
		// For "Class'/P.O'" the length is 11 and the first quote is at 5, so 11 - 5 - 2 = 4
		// characters are taken from index 6: "/P.O".
		Path = Path.Mid(Quote + 1, Path.Len() - Quote - 2);
	}
	if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::CaseSensitive))
	{
		Reset();
		return;
	}
	// The colon has to be tried before the dots. "/G/M.M:L.A" must split into "/G/M.M" and "L.A",
	// while the second dot would cut it inside the sub-path.
	int32 Colon = Path.Find(TEXT(":"), ESearchCase::CaseSensitive);
	if (Colon != INDEX_NONE)
	{
		AssetPathName = FName(*Path.Left(Colon));
		SubPathString = Path.Mid(Colon + 1);
		return;
	}
	// "/Pkg/Name.Asset.Sub": everything after the second dot is the sub-path.
	int32 FirstDot = Path.Find(TEXT("."), ESearchCase::CaseSensitive);
	// In "/P/N.A.S" the dots are at 4 and 6, so the asset path is "/P/N.A" and the sub-path "S".
	// ToString then writes it with a colon, as "/P/N.A:S".
	int32 SecondDot = FirstDot == INDEX_NONE
	                      ? INDEX_NONE
	                      : Path.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, FirstDot + 1);
	if (SecondDot != INDEX_NONE)
	{
		AssetPathName = FName(*Path.Left(SecondDot));
		SubPathString = Path.Mid(SecondDot + 1);
		return;
	}
	AssetPathName = FName(*Path);
	// A path object may be set again, so the sub-path of its earlier value must be cleared.
	SubPathString.Reset();
}

namespace
{
	// The path that names the object: a package name alone names its asset called like the package.
	FString ResolvablePath(const FSoftObjectPath& Path)
	{
		FString AssetPath = Path.GetAssetPathString();
		if (!AssetPath.Contains(TEXT(".")))
		{
			AssetPath += TEXT(".") + FPackageName::GetShortName(AssetPath);
		}
		if (!Path.GetSubPathString().IsEmpty())
		{
			AssetPath += TEXT(":") + Path.GetSubPathString();
		}
		return AssetPath;
	}
} // namespace

// Looks only among objects already in memory and never loads.
UObject* FSoftObjectPath::ResolveObject() const
{
	if (IsNull())
	{
		return nullptr;
	}
	return StaticFindObject(UObject::StaticClass(), nullptr, *ResolvablePath(*this), false);
}

UObject* FSoftObjectPath::TryLoad() const
{
	if (IsNull())
	{
		return nullptr;
	}
	if (UObject* Found = ResolveObject())
	{
		return Found;
	}
	return StaticLoadObject(UObject::StaticClass(), nullptr, *ResolvablePath(*this), nullptr, LOAD_NoWarn);
}

bool FSoftObjectPath::ExportTextItem(FString& ValueStr, FSoftObjectPath const& DefaultValue, UObject* Parent,
                                     int32 PortFlags, UObject* ExportRootScope) const
{
	// A null path is written as None, which SetPath turns back into a null path on import.
	const FString Text = IsNull() ? FString(TEXT("None")) : ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? HostPropertyText::Quote(Text) : Text;
	return true;
}

bool FSoftObjectPath::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	FString Text;
	const TCHAR* Start = HostPropertyText::SkipSpaces(Buffer);
	const TCHAR* End = nullptr;
	if (*Start == '"')
	{
		End = HostPropertyText::ReadQuoted(Start, Text);
	}
	else if (PortFlags & PPF_Delimited)
	{
		End = HostPropertyText::ReadValue(Start, Text, true);
	}
	else
	{
		End = HostPropertyText::ReadValue(Start, Text, false);
	}
	if (!End)
	{
		return false;
	}
	// Path and Buffer change only after the text was read, so a failed import leaves both as they
	// were.
	SetPath(Text);
	Buffer = End;
	return true;
}

FSoftClassPath::FSoftClassPath(const UClass* InClass) : FSoftObjectPath((const UObject*)InClass) {}

UClass* FSoftClassPath::ResolveClass() const
{
	return HostClassChildOf(ResolveObject(), UObject::StaticClass());
}

UClass* FSoftClassPath::HostTryLoadClass(UClass* BaseClass) const
{
	return HostClassChildOf(TryLoad(), BaseClass);
}

// Gives null for a null object, for an object that is not a class, and for a class outside Base;
// Base itself passes.
UClass* HostClassChildOf(UObject* Object, const UClass* Base)
{
	if (!Object || !Object->IsA(UClass::StaticClass()))
	{
		return nullptr;
	}
	UClass* Class = (UClass*)Object;
	return Class->IsChildOf(Base) ? Class : nullptr;
}

void FSoftObjectPtr::operator=(const UObject* Object)
{
	WeakPtr = Object;
	ObjectID = FSoftObjectPath(Object);
}

UObject* FSoftObjectPtr::Get() const
{
	// A live weak pointer wins over the path, so an object that was renamed is still returned
	// although ObjectID keeps its old path.
	if (UObject* Object = WeakPtr.Get())
	{
		return Object;
	}
	if (ObjectID.IsNull())
	{
		return nullptr;
	}
	UObject* Object = ObjectID.ResolveObject();
	// Caches the result for the next call; a failed lookup stores null, and the path is then tried
	// again each time.
	WeakPtr = Object;
	return Object;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
	if (UObject* Object = Get())
	{
		return Object;
	}
	UObject* Object = ObjectID.TryLoad();
	WeakPtr = Object;
	return Object;
}
