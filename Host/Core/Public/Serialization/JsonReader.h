// Stands in for the engine's TJsonReader and TJsonReaderFactory: JSON text for FJsonSerializer to read.
// Only TCHAR text is read; invalid JSON gives a failed result and GetErrorMessage, never a crash.
#pragma once

#include "CoreMinimal.h"
#include "Serialization/JsonTypes.h"

template <class CharType = TCHAR> class TJsonReader
{
public:
	static_assert(sizeof(CharType) == sizeof(TCHAR), "JSON is read from TCHAR text");

	explicit TJsonReader(const FString& InText) : Text(InText) {}
	virtual ~TJsonReader() = default;

	const FString& GetErrorMessage() const { return ErrorMessage; }
	const FString& GetText() const { return Text; }
	void SetErrorMessage(const FString& InMessage) { ErrorMessage = InMessage; }

private:
	FString Text;
	FString ErrorMessage;
};

template <class CharType = TCHAR> class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<CharType>> Create(const FString& JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(JsonString);
	}
};
