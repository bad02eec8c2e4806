// Stands in for the engine's FName as an editor build has it: an interned name with an optional number suffix
// ("Actor_3"), compared and hashed without regard to letter case, that keeps the spelling it was made from (so "Cam"
// and "cam" are equal names that print differently).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/UnrealNames.h"

enum EFindName
{
	FNAME_Find,
	FNAME_Add,
	FNAME_Replace_Not_Safe_For_Threading,
};

enum class ENameCase : uint8
{
	CaseSensitive,
	IgnoreCase,
};

class CORE_API FName
{
public:
	FName() = default;
	FName(EName InName)
	    : ComparisonIndex(static_cast<int32>(InName)), DisplayIndex(static_cast<int32>(InName)),
	      Number(NAME_NO_NUMBER_INTERNAL)
	{
	}
	FName(EName InName, int32 InNumber)
	    : ComparisonIndex(static_cast<int32>(InName)), DisplayIndex(static_cast<int32>(InName)), Number(InNumber)
	{
	}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	FName(const FString& Name, EFindName FindType = FNAME_Add) : FName(*Name, FindType) {}
	FName(int32 Len, const TCHAR* Name, EFindName FindType = FNAME_Add);
	/** The name with an explicit internal number (0 for none, N + 1 for suffix _N). */
	FName(const TCHAR* Name, int32 InNumber, EFindName FindType = FNAME_Add);
	FName(FName Other, int32 InNumber)
	    : ComparisonIndex(Other.ComparisonIndex), DisplayIndex(Other.DisplayIndex), Number(InNumber)
	{
	}

	FString ToString() const;
	void ToString(FString& Out) const;
	void AppendString(FString& Out) const;
	FString GetPlainNameString() const;
	const TCHAR* GetPlainNameStringPtr() const;

	int32 GetNumber() const { return Number; }
	void SetNumber(int32 NewNumber) { Number = NewNumber; }
	int32 GetComparisonIndex() const { return ComparisonIndex; }
	int32 GetDisplayIndex() const { return DisplayIndex; }
	bool IsNone() const { return ComparisonIndex == 0 && Number == NAME_NO_NUMBER_INTERNAL; }
	bool IsValid() const { return ComparisonIndex >= 0; }

	bool IsEqual(const FName& Other, ENameCase CompareMethod = ENameCase::IgnoreCase, bool bCompareNumber = true) const;

	bool operator==(const FName& Other) const
	{
		return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number;
	}
	bool operator!=(const FName& Other) const { return !(*this == Other); }
	bool operator==(EName Other) const
	{
		return ComparisonIndex == static_cast<int32>(Other) && Number == NAME_NO_NUMBER_INTERNAL;
	}
	bool operator!=(EName Other) const { return !(*this == Other); }
	bool operator==(const TCHAR* Other) const;
	bool operator!=(const TCHAR* Other) const { return !(*this == Other); }
	bool operator==(const ANSICHAR* Other) const;
	bool operator!=(const ANSICHAR* Other) const { return !(*this == Other); }

	/** Orders names by their text, ignoring letter case, then by number. */
	int32 Compare(const FName& Other) const;
	bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	bool FastLess(const FName& Other) const
	{
		return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex
		                                                : Number < Other.Number;
	}
	bool operator<(const FName& Other) const { return Compare(Other) < 0; }

	friend uint32 GetTypeHash(const FName& Name)
	{
		return static_cast<uint32>(Name.ComparisonIndex) * 31u + static_cast<uint32>(Name.Number);
	}

private:
	void Init(const TCHAR* Name, int32 Len, int32 InNumber, EFindName FindType, bool bSplitNumber);

	/** The name's entry without regard to letter case: what equality and hashing use. */
	int32 ComparisonIndex = 0;
	/** The entry of the name's own spelling: what it prints as. */
	int32 DisplayIndex = 0;
	int32 Number = NAME_NO_NUMBER_INTERNAL;
};

inline bool operator==(const TCHAR* Lhs, const FName& Rhs)
{
	return Rhs == Lhs;
}

inline FString LexToString(const FName& Name)
{
	return Name.ToString();
}

inline void LexFromString(FName& Name, const TCHAR* Str)
{
	Name = FName(Str);
}

struct FNameLexicalLess
{
	bool operator()(const FName& A, const FName& B) const { return A.LexicalLess(B); }
};

struct FNameFastLess
{
	bool operator()(const FName& A, const FName& B) const { return A.FastLess(B); }
};
