// Stands in for the engine's FText: display text that remembers the namespace, key and source string it was made from;
// there is no localisation, so the display string is the source string.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"
#include "UObject/NameTypes.h"

class CORE_API FText
{
public:
	FText() = default;

	static const FText& GetEmpty();
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Name);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	static FText AsNumber(int32 Value);
	static FText AsNumber(int64 Value);
	static FText AsNumber(float Value);
	static FText AsNumber(double Value);
	/** Text from a localisation macro: keeps the namespace, the key and the source. */
	static FText MakeLocalized(const TCHAR* Source, const TCHAR* Namespace, const TCHAR* Key);

	const FString& ToString() const { return Display; }
	bool IsEmpty() const { return Display.IsEmpty(); }
	bool IsEmptyOrWhitespace() const;
	bool IsCultureInvariant() const { return bCultureInvariant; }
	bool EqualTo(const FText& Other) const { return Display.Equals(Other.Display, ESearchCase::CaseSensitive); }
	bool EqualToCaseIgnored(const FText& Other) const { return Display.Equals(Other.Display, ESearchCase::IgnoreCase); }
	bool IdenticalTo(const FText& Other) const
	{
		return EqualTo(Other) && Namespace.Equals(Other.Namespace, ESearchCase::CaseSensitive) &&
		       Key.Equals(Other.Key, ESearchCase::CaseSensitive);
	}
	int32 CompareTo(const FText& Other) const { return Display.Compare(Other.Display, ESearchCase::CaseSensitive); }

	FText ToUpper() const { return FText::FromString(Display.ToUpper()); }
	FText ToLower() const { return FText::FromString(Display.ToLower()); }

private:
	friend class FTextInspector;

	FString Display;
	FString Namespace;
	FString Key;
	bool bLocalized = false;
	bool bCultureInvariant = false;
};

/** Reads the parts a text was made from. */
class CORE_API FTextInspector
{
public:
	static TOptional<FString> GetNamespace(const FText& Text);
	static TOptional<FString> GetKey(const FText& Text);
	static const FString* GetSourceString(const FText& Text);
	static const FString& GetDisplayString(const FText& Text) { return Text.Display; }
};

class CORE_API FInternationalization
{
public:
	static FText ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(const TCHAR* InTextLiteral,
	                                                                     const TCHAR* InNamespace, const TCHAR* InKey)
	{
		return FText::MakeLocalized(InTextLiteral, InNamespace, InKey);
	}
};

inline FString LexToString(const FText& Text)
{
	return Text.ToString();
}

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral)                                                                   \
	FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(TEXT(InTextLiteral),                \
	                                                                               TEXT(InNamespace), TEXT(InKey))
#define LOCTEXT(InKey, InTextLiteral)                                                                                  \
	FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(                                    \
	    TEXT(InTextLiteral), TEXT(LOCTEXT_NAMESPACE), TEXT(InKey))
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(TEXT(InTextLiteral))
