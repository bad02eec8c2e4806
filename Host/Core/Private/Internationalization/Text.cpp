#include "Internationalization/Text.h"

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

FText FText::FromString(const FString& String)
{
	FText Result;
	Result.Display = String;
	return Result;
}

FText FText::FromString(FString&& String)
{
	FText Result;
	Result.Display = MoveTemp(String);
	return Result;
}

FText FText::FromName(const FName& Name)
{
	return FromString(Name.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
	FText Result = FromString(String);
	Result.bCultureInvariant = true;
	return Result;
}

FText FText::AsCultureInvariant(FString&& String)
{
	FText Result = FromString(MoveTemp(String));
	Result.bCultureInvariant = true;
	return Result;
}

FText FText::AsNumber(int32 Value)
{
	return AsCultureInvariant(FString::Printf(TEXT("%d"), Value));
}

FText FText::AsNumber(int64 Value)
{
	return AsCultureInvariant(FString::Printf(TEXT("%lld"), Value));
}

FText FText::AsNumber(float Value)
{
	return AsNumber(static_cast<double>(Value));
}

FText FText::AsNumber(double Value)
{
	// The engine's default number format: up to three fractional digits, trailing zeros dropped.
	FString Text = FString::Printf(TEXT("%.3f"), Value);
	if (Text.Contains(TEXT(".")))
	{
		while (Text.EndsWith(TEXT("0")))
		{
			Text.LeftChopInline(1);
		}
		Text.RemoveFromEnd(TEXT("."));
	}
	return AsCultureInvariant(MoveTemp(Text));
}

FText FText::MakeLocalized(const TCHAR* Source, const TCHAR* Namespace, const TCHAR* Key)
{
	FText Result;
	Result.Display = Source;
	Result.Namespace = Namespace;
	Result.Key = Key;
	Result.bLocalized = true;
	return Result;
}

bool FText::IsEmptyOrWhitespace() const
{
	for (const TCHAR Char : Display)
	{
		if (!FChar::IsWhitespace(Char))
		{
			return false;
		}
	}
	return true;
}

TOptional<FString> FTextInspector::GetNamespace(const FText& Text)
{
	return Text.bLocalized ? TOptional<FString>(Text.Namespace) : TOptional<FString>();
}

TOptional<FString> FTextInspector::GetKey(const FText& Text)
{
	return Text.bLocalized ? TOptional<FString>(Text.Key) : TOptional<FString>();
}

const FString* FTextInspector::GetSourceString(const FText& Text)
{
	return &Text.Display;
}

namespace
{
	// Walks the pattern once: "`x" is a literal x, "{Name}" is replaced by what Lookup gives for Name, or kept as
	// written when Lookup has nothing for it.
	template <typename LookupType> FText FormatPattern(const FTextFormat& Fmt, LookupType&& Lookup)
	{
		const FString& Pattern = Fmt.GetSourceText().ToString();
		FString Result;
		const int32 Length = Pattern.Len();
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const TCHAR Char = Pattern[Index];
			if (Char == TEXT('`') && Index + 1 < Length)
			{
				Result.AppendChar(Pattern[++Index]);
				continue;
			}
			if (Char == TEXT('{'))
			{
				const int32 Close = Pattern.Find(TEXT("}"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Index);
				if (Close != INDEX_NONE)
				{
					const FString Name = Pattern.Mid(Index + 1, Close - Index - 1);
					if (const FFormatArgumentValue* Value = Lookup(Name))
					{
						Result += Value->ToText().ToString();
						Index = Close;
						continue;
					}
				}
			}
			Result.AppendChar(Char);
		}
		return FText::FromString(MoveTemp(Result));
	}

	bool ParseArgumentIndex(const FString& Name, int32& OutIndex)
	{
		if (Name.IsEmpty() || Name.Len() > 9)
		{
			return false;
		}
		OutIndex = 0;
		for (const TCHAR Char : Name)
		{
			if (!FChar::IsDigit(Char))
			{
				return false;
			}
			OutIndex = OutIndex * 10 + (Char - TEXT('0'));
		}
		return true;
	}
} // namespace

FText FText::Format(const FTextFormat& Fmt, const FFormatOrderedArguments& Arguments)
{
	return FormatPattern(Fmt,
	                     [&Arguments](const FString& Name) -> const FFormatArgumentValue*
	                     {
		                     int32 ArgumentIndex = 0;
		                     return ParseArgumentIndex(Name, ArgumentIndex) && Arguments.IsValidIndex(ArgumentIndex)
		                                ? &Arguments[ArgumentIndex]
		                                : nullptr;
	                     });
}

FText FText::Format(const FTextFormat& Fmt, const FFormatNamedArguments& Arguments)
{
	return FormatPattern(Fmt, [&Arguments](const FString& Name) { return Arguments.Find(Name); });
}
