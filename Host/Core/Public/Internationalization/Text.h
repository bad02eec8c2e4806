// Stands in for the engine's FText: display text that remembers the namespace, key and source string it was made from;
// there is no localisation, so the display string is the source string. FText::Format fills "{0}" or "{Name}" from its
// arguments; a backtick makes the next character literal, and an argument that is not given is left as written.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"
#include "UObject/NameTypes.h"

#include <type_traits>
#include <utility>

class FText;
class FFormatArgumentValue;
class FTextFormat;

typedef TArray<FFormatArgumentValue> FFormatOrderedArguments;
typedef TMap<FString, FFormatArgumentValue> FFormatNamedArguments;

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
	static FText Format(const FTextFormat& Fmt, const FFormatOrderedArguments& Arguments);
	static FText Format(const FTextFormat& Fmt, const FFormatNamedArguments& Arguments);
	/** Fills "{0}", "{1}", ... with the arguments in order. */
	template <typename... ArgumentTypes>
	static FText
	Format(const FTextFormat& Fmt,
	       ArgumentTypes&&... Arguments) requires(std::is_constructible_v<FFormatArgumentValue, ArgumentTypes&&>&&...);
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
	int32 CompareToCaseIgnored(const FText& Other) const
	{
		return Display.Compare(Other.Display, ESearchCase::IgnoreCase);
	}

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

/** One value given to FText::Format: a number or a text. */
class CORE_API FFormatArgumentValue
{
public:
	FFormatArgumentValue() = default;
	FFormatArgumentValue(int32 Value) : Display(FText::AsNumber(Value)) {}
	FFormatArgumentValue(uint32 Value) : Display(FText::AsNumber(static_cast<int64>(Value))) {}
	FFormatArgumentValue(int64 Value) : Display(FText::AsNumber(Value)) {}
	FFormatArgumentValue(float Value) : Display(FText::AsNumber(Value)) {}
	FFormatArgumentValue(double Value) : Display(FText::AsNumber(Value)) {}
	FFormatArgumentValue(const FText& Value) : Display(Value) {}

	const FText& ToText() const { return Display; }

private:
	FText Display;
};

/** The pattern given to FText::Format, made from a text (usually a localised one). */
class CORE_API FTextFormat
{
public:
	FTextFormat() = default;
	FTextFormat(const FText& InSource) : Source(InSource) {}

	static FTextFormat FromString(const FString& InString) { return FTextFormat(FText::FromString(InString)); }
	const FText& GetSourceText() const { return Source; }

private:
	FText Source;
};

template <typename... ArgumentTypes>
FText FText::Format(const FTextFormat& Fmt, ArgumentTypes&&... Arguments) requires(
    std::is_constructible_v<FFormatArgumentValue, ArgumentTypes&&>&&...)
{
	FFormatOrderedArguments Ordered;
	(Ordered.Add(FFormatArgumentValue(std::forward<ArgumentTypes>(Arguments))), ...);
	return Format(Fmt, Ordered);
}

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
