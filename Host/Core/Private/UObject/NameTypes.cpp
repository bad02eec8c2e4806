/*
 * Turns text into small names made of two table indices and a number, so that names can be
 * compared without touching their text. Construction splits off a numeric suffix, then looks up or
 * adds the remaining text in one process-wide table. The comparison index ignores letter case,
 * while the display index keeps the exact spelling. Entries are never removed or changed, so
 * indices stay valid for the life of the process.
 */
#include "UObject/NameTypes.h"

#include "Containers/StringConv.h"
#include "Math/NumericLimits.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
	/** Every name ever made: each spelling once, and for each name without regard to letter case the first spelling
	 * it was made with, which is its comparison entry. */
	class FNameTable
	{
	public:
		static FNameTable& Get()
		{
			// Never deleted, so names used by static destructors still resolve.
			static FNameTable* Table = new FNameTable();
			return *Table;
		}

		/** The comparison and display entries of Name, adding them when asked; false if the name is unknown and not
		 * to be added. A name found without being added shows its own spelling when that was ever made, else the
		 * comparison entry's. */
		bool FindOrAdd(const TCHAR* Name, int32 Len, bool bAdd, int32& OutComparison, int32& OutDisplay)
		{
			// With "Foo" stored as entry 7 and "FOO" added next as entry 8, "FOO" gets comparison
			// index 7 and display index 8.
			std::u16string Spelling(Name, static_cast<size_t>(Len));
			std::u16string Key = Spelling;
			for (TCHAR& C : Key)
			{
				C = FChar::ToLower(C);
			}
			{
				// Names already known are the common case and need only the shared lock. A new
				// spelling of a known name falls through to the exclusive lock when adding.
				std::shared_lock Lock(Mutex);
				const auto Found = Comparison.find(Key);
				if (Found != Comparison.end())
				{
					const auto Shown = Display.find(Spelling);
					if (Shown != Display.end() || !bAdd)
					{
						OutComparison = Found->second;
						OutDisplay = Shown != Display.end() ? Shown->second : Found->second;
						return true;
					}
				}
				else if (!bAdd)
				{
					return false;
				}
			}
			std::unique_lock Lock(Mutex);
			// Another thread may have added the name between the two locks. emplace then keeps the
			// existing index, and nothing is pushed to Entries.
			const auto [Shown, bNewSpelling] = Display.emplace(Spelling, static_cast<int32>(Entries.size()));
			if (bNewSpelling)
			{
				Entries.push_back(std::move(Spelling));
			}
			// An existing comparison entry wins, so the first spelling stays the comparison entry
			// for later ones.
			OutComparison = Comparison.emplace(std::move(Key), Shown->second).first->second;
			OutDisplay = Shown->second;
			return true;
		}

		std::u16string GetEntry(int32 EntryIndex)
		{
			std::shared_lock Lock(Mutex);
			return EntryIndex >= 0 && EntryIndex < static_cast<int32>(Entries.size())
			           ? Entries[static_cast<size_t>(EntryIndex)]
			           : std::u16string(u"None");
		}

		// The pointer outlives the lock because entries are never changed and a deque does not
		// move its elements when it grows at the end.
		const TCHAR* GetEntryPtr(int32 EntryIndex)
		{
			std::shared_lock Lock(Mutex);
			return EntryIndex >= 0 && EntryIndex < static_cast<int32>(Entries.size())
			           ? Entries[static_cast<size_t>(EntryIndex)].c_str()
			           : u"None";
		}

	private:
		FNameTable()
		{
			// "None" must come first: Init uses index 0 for empty and unknown names. The order
			// fixes the indices of the others too.
			static const TCHAR* const Hardcoded[] = {u"None", u"Name",   u"Object", u"Actor",
			                                         u"Game", u"Editor", u"Default"};
			static_assert(UE_ARRAY_COUNT(Hardcoded) == NAME_MaxHardcodedNameIndex);
			for (const TCHAR* Name : Hardcoded)
			{
				int32 ComparisonIndex = 0;
				int32 DisplayIndex = 0;
				FindOrAdd(Name, FCString::Strlen(Name), true, ComparisonIndex, DisplayIndex);
			}
		}

		std::shared_mutex Mutex;
		std::deque<std::u16string> Entries;
		/** Lower-case form to comparison entry. */
		std::unordered_map<std::u16string, int32> Comparison;
		/** Spelling to its entry. */
		std::unordered_map<std::u16string, int32> Display;
	};

	/** Splits "Base_12" into "Base" and internal number 13; names without a valid suffix keep number 0. */
	void SplitNumber(const TCHAR* Name, int32& InOutLen, int32& OutNumber)
	{
		OutNumber = NAME_NO_NUMBER_INTERNAL;
		int32 Digits = 0;
		while (Digits < InOutLen && FChar::IsDigit(Name[InOutLen - 1 - Digits]))
		{
			++Digits;
		}
		const int32 UnderscoreIndex = InOutLen - Digits - 1;
		// An underscore at index 0 would leave an empty base, so "_5" stays whole. The index test
		// also guards the read of Name when the text is all digits.
		if (Digits == 0 || Digits > 10 || UnderscoreIndex <= 0 || Name[UnderscoreIndex] != u'_')
		{
			return;
		}
		const TCHAR* FirstDigit = Name + UnderscoreIndex + 1;
		// "A_01" stays whole, since splitting it would print it back as "A_1".
		if (Digits > 1 && *FirstDigit == u'0')
		{
			return;
		}
		int64 Value = 0;
		for (int32 Index = 0; Index < Digits; ++Index)
		{
			Value = Value * 10 + (FirstDigit[Index] - u'0');
		}
		// The internal number is one higher than the written one, so 2147483647 would not fit. Ten
		// digits at most cannot overflow the int64.
		if (Value >= MAX_int32)
		{
			return;
		}
		OutNumber = NAME_EXTERNAL_TO_INTERNAL(static_cast<int32>(Value));
		InOutLen = UnderscoreIndex;
	}
} // namespace

FName::FName(const TCHAR* Name, EFindName FindType)
{
	Init(Name, Name ? FCString::Strlen(Name) : 0, NAME_NO_NUMBER_INTERNAL, FindType, true);
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
{
	const FANSIToTCHAR Wide(Name);
	Init(Wide.Get(), Wide.Length(), NAME_NO_NUMBER_INTERNAL, FindType, true);
}

FName::FName(int32 Len, const TCHAR* Name, EFindName FindType)
{
	Init(Name, Len, NAME_NO_NUMBER_INTERNAL, FindType, true);
}

FName::FName(const TCHAR* Name, int32 InNumber, EFindName FindType)
{
	Init(Name, Name ? FCString::Strlen(Name) : 0, InNumber, FindType, false);
}

// Relies on Len alone, so Name needs no terminator. Null or empty text, or a failed FNAME_Find,
// leaves the name as None without a number.
void FName::Init(const TCHAR* Name, int32 Len, int32 InNumber, EFindName FindType, bool bSplitNumber)
{
	ComparisonIndex = 0;
	DisplayIndex = 0;
	Number = NAME_NO_NUMBER_INTERNAL;
	if (!Name || Len <= 0)
	{
		return;
	}
	int32 Split = InNumber;
	if (bSplitNumber)
	{
		SplitNumber(Name, Len, Split);
	}
	if (FNameTable::Get().FindOrAdd(Name, Len, FindType != FNAME_Find, ComparisonIndex, DisplayIndex))
	{
		Number = Split;
	}
}

FString FName::ToString() const
{
	FString Out;
	AppendString(Out);
	return Out;
}

void FName::ToString(FString& Out) const
{
	Out.Reset();
	AppendString(Out);
}

void FName::AppendString(FString& Out) const
{
	const std::u16string Plain = FNameTable::Get().GetEntry(DisplayIndex);
	Out.Append(Plain.c_str(), static_cast<int32>(Plain.size()));
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Out += FString::Printf(TEXT("_%d"), NAME_INTERNAL_TO_EXTERNAL(Number));
	}
}

FString FName::GetPlainNameString() const
{
	const std::u16string Plain = FNameTable::Get().GetEntry(DisplayIndex);
	return FString(static_cast<int32>(Plain.size()), Plain.c_str());
}

const TCHAR* FName::GetPlainNameStringPtr() const
{
	return FNameTable::Get().GetEntryPtr(DisplayIndex);
}

bool FName::IsEqual(const FName& Other, ENameCase CompareMethod, bool bCompareNumber) const
{
	if (bCompareNumber && Number != Other.Number)
	{
		return false;
	}
	if (CompareMethod == ENameCase::IgnoreCase)
	{
		return ComparisonIndex == Other.ComparisonIndex;
	}
	return DisplayIndex == Other.DisplayIndex;
}

bool FName::operator==(const TCHAR* Other) const
{
	// Looks up without adding, so comparing with arbitrary text does not grow the table.
	const FName OtherName(Other, FNAME_Find);
	if (OtherName.IsNone())
	{
		// Either the text is None (or empty) or it names nothing that exists.
		return IsNone() && (!Other || !*Other || FCString::Stricmp(Other, TEXT("None")) == 0);
	}
	return *this == OtherName;
}

bool FName::operator==(const ANSICHAR* Other) const
{
	const FANSIToTCHAR Wide(Other);
	return *this == Wide.Get();
}

// Different texts order alphabetically without regard to case; equal ones order by number, so
// "Item_2" (internal 3) comes before "Item_10" (internal 11).
int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex != Other.ComparisonIndex)
	{
		return FCString::Stricmp(*GetPlainNameString(), *Other.GetPlainNameString());
	}
	return Number - Other.Number;
}
