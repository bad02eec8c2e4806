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
