/*
 * Turns registry export text into the keys and values of a hive and answers lookups on them. Load
 * hands the file's text to Parse, which joins continued hex lines and passes one logical line at a
 * time to FRegistryParser. The parser writes straight into the hive and remembers the key last
 * opened, so a value line belongs to the key line above it. The header must come first, and a key
 * line must precede the values. When a line fails, Parse clears the keys, so a malformed file
 * never leaves a half-read hive.
 */
#include "RegistryFile.h"

#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Windows/WindowsMachine.h"

namespace
{
	// Edits the hive through a reference, so the hive must outlive the parser. After a method
	// returns false, Error holds the reason.
	class FRegistryParser
	{
	public:
		FRegistryParser(FRegistryHive& InHive, const FString& InHiveName) : Hive(InHive), HiveName(InHiveName) {}

		// Until the header is seen, blank lines pass and anything else fails, even a ';' comment.
		bool ParseLine(const FString& Line)
		{
			const FString Trimmed = Line.TrimStartAndEnd();
			if (!bHeaderSeen)
			{
				if (Trimmed.IsEmpty())
				{
					return true;
				}
				if (Trimmed.Equals(TEXT("Windows Registry Editor Version 5.00"), ESearchCase::CaseSensitive) ||
				    Trimmed.Equals(TEXT("REGEDIT4"), ESearchCase::CaseSensitive))
				{
					bHeaderSeen = true;
					return true;
				}
				return Fail(TEXT("the file does not start with \"Windows Registry Editor Version 5.00\""));
			}
			if (Trimmed.IsEmpty() || Trimmed.StartsWith(TEXT(";")))
			{
				return true;
			}
			if (Trimmed.StartsWith(TEXT("[")))
			{
				return ParseKey(Trimmed);
			}
			return ParseValue(Trimmed);
		}

		// Catches text that is empty or all blank, which ParseLine accepts line by line without
		// ever seeing a header.
		bool Finish()
		{
			return bHeaderSeen || Fail(TEXT("the file does not start with \"Windows Registry Editor Version 5.00\""));
		}

		FString Error;

	private:
		bool Fail(const FString& Reason)
		{
			Error = Reason;
			return false;
		}

		// Opens or deletes a key: "[HKEY_CURRENT_USER\Software\Vendor]" opens "Software\Vendor",
		// and a '-' after the bracket deletes that key with its subkeys.
		bool ParseKey(const FString& Line)
		{
			if (!Line.EndsWith(TEXT("]")))
			{
				return Fail(TEXT("a key line must end with ']'"));
			}
			FString Path = Line.Mid(1, Line.Len() - 2);
			const bool bDelete = Path.StartsWith(TEXT("-"));
			if (bDelete)
			{
				Path.RightChopInline(1);
			}
			TArray<FString> Parts;
			// Passing false keeps empty parts, so a doubled or trailing backslash reaches the
			// check below and is refused.
			Path.ParseIntoArray(Parts, TEXT("\\"), false);
			if (Parts.Num() == 0 || !Parts[0].Equals(HiveName, ESearchCase::IgnoreCase))
			{
				return Fail(FString::Printf(TEXT("the key [%s] is not under %s"), *Path, *HiveName));
			}
			Parts.RemoveAt(0);
			for (const FString& Part : Parts)
			{
				if (Part.IsEmpty())
				{
					return Fail(FString::Printf(TEXT("the key [%s] has an empty name part"), *Path));
				}
			}
			const FString KeyPath = FString::Join(Parts, TEXT("\\"));
			if (bDelete)
			{
				// Runs backwards so that RemoveAt does not shift entries still to be visited. The
				// backslash added to the prefix keeps a delete of "Software\Foo" from taking
				// "Software\Foobar"; an empty path, the hive itself, removes every key.
				for (int32 Index = Hive.Keys.Num() - 1; Index >= 0; --Index)
				{
					const FString& Existing = Hive.Keys[Index].Path;
					if (KeyPath.IsEmpty() || Existing == KeyPath || Existing.StartsWith(KeyPath + TEXT("\\")))
					{
						Hive.Keys.RemoveAt(Index);
					}
				}
				// The removals may have shifted the indexes, so none is kept. The flag lets value
				// lines under a deleted key still be checked, though they are not stored.
				CurrentKey = INDEX_NONE;
				bInDeletedKey = true;
				return true;
			}
			bInDeletedKey = false;
			CurrentKey = INDEX_NONE;
			// A key listed again reuses its existing entry, so the values of both sections end up
			// together.
			for (int32 Index = 0; Index < Hive.Keys.Num(); ++Index)
			{
				if (Hive.Keys[Index].Path == KeyPath)
				{
					CurrentKey = Index;
				}
			}
			if (CurrentKey == INDEX_NONE)
			{
				FRegistryKey Key;
				Key.Path = KeyPath;
				CurrentKey = Hive.Keys.Add(Key);
			}
			return true;
		}

		// Reads a "quoted" string with \\ and \" escapes starting at Position; Position ends after the closing quote.
		bool ReadQuoted(const FString& Line, int32& Position, FString& OutText)
		{
			// Position stands on the opening quote. Text is appended to OutText, which callers
			// pass in empty.
			++Position;
			while (Position < Line.Len())
			{
				const TCHAR Char = Line[Position];
				if (Char == TEXT('"'))
				{
					++Position;
					return true;
				}
				if (Char == TEXT('\\'))
				{
					if (Position + 1 >= Line.Len() ||
					    (Line[Position + 1] != TEXT('\\') && Line[Position + 1] != TEXT('"')))
					{
						return Fail(TEXT("a backslash in a string must be followed by \\ or \""));
					}
					OutText.AppendChar(Line[Position + 1]);
					Position += 2;
					continue;
				}
				OutText.AppendChar(Char);
				++Position;
			}
			return Fail(TEXT("a string has no closing quote"));
		}

		bool ParseHexBytes(const FString& Text, TArray<uint8>& OutBytes)
		{
			TArray<FString> Items;
			// Empty items are kept, so "01,,02" fails instead of losing a byte. A wholly empty
			// list is valid and gives a value without data.
			Text.ParseIntoArray(Items, TEXT(","), false);
			if (Items.Num() == 1 && Items[0].TrimStartAndEnd().IsEmpty())
			{
				return true;
			}
			for (const FString& Item : Items)
			{
				const FString Byte = Item.TrimStartAndEnd();
				if (Byte.Len() != 2 || !FChar::IsHexDigit(Byte[0]) || !FChar::IsHexDigit(Byte[1]))
				{
					return Fail(FString::Printf(TEXT("'%s' is not a hex byte"), *Byte));
				}
				OutBytes.Add(static_cast<uint8>(FParse::HexDigit(Byte[0]) * 16 + FParse::HexDigit(Byte[1])));
			}
			return true;
		}

		// Reads name, '=' and data, and touches the hive only once the line has proved valid.
		// ParseLine passes no empty line, which makes Line[0] valid.
		bool ParseValue(const FString& Line)
		{
			if (CurrentKey == INDEX_NONE && !bInDeletedKey)
			{
				return Fail(TEXT("a value line comes before any key line"));
			}
			FRegistryValue Value;
			int32 Position = 0;
			// Name stays empty for '@', which marks the key's default value.
			if (Line[0] == TEXT('@'))
			{
				Position = 1;
			}
			else if (Line[0] == TEXT('"'))
			{
				if (!ReadQuoted(Line, Position, Value.Name))
				{
					return false;
				}
			}
			else
			{
				return Fail(TEXT("a value line must start with a quoted name or @"));
			}
			while (Position < Line.Len() && FChar::IsWhitespace(Line[Position]))
			{
				++Position;
			}
			if (Position >= Line.Len() || Line[Position] != TEXT('='))
			{
				return Fail(TEXT("a value name must be followed by '='"));
			}
			++Position;
			while (Position < Line.Len() && FChar::IsWhitespace(Line[Position]))
			{
				++Position;
			}
			const FString Data = Line.RightChop(Position);
			if (Data == TEXT("-"))
			{
				RemoveValue(Value.Name);
				return true;
			}
			if (Data.StartsWith(TEXT("\"")))
			{
				FString Text;
				int32 DataPosition = 0;
				if (!ReadQuoted(Data, DataPosition, Text))
				{
					return false;
				}
				if (!Data.RightChop(DataPosition).TrimStartAndEnd().IsEmpty())
				{
					return Fail(TEXT("text follows the closing quote of a string"));
				}
				Value.Type = REG_SZ;
				// Stores each character as two bytes, low byte first, then a two-byte terminator:
				// "A" becomes 41 00 00 00.
				for (const TCHAR Char : Text)
				{
					Value.Data.Add(static_cast<uint8>(static_cast<uint16>(Char) & 0xFF));
					Value.Data.Add(static_cast<uint8>(static_cast<uint16>(Char) >> 8));
				}
				Value.Data.Add(0);
				Value.Data.Add(0);
			}
			else if (Data.StartsWith(TEXT("dword:"), ESearchCase::CaseSensitive))
			{
				const FString Digits = Data.RightChop(6).TrimStartAndEnd();
				uint32 Number = 0;
				// Eight hex digits fill 32 bits, so the limit keeps Number from overflowing.
				if (Digits.IsEmpty() || Digits.Len() > 8)
				{
					return Fail(TEXT("a dword value needs 1 to 8 hex digits"));
				}
				for (const TCHAR Char : Digits)
				{
					if (!FChar::IsHexDigit(Char))
					{
						return Fail(TEXT("a dword value needs 1 to 8 hex digits"));
					}
					Number = Number * 16 + static_cast<uint32>(FParse::HexDigit(Char));
				}
				Value.Type = REG_DWORD;
				// Lowest byte first: dword:0000012c is stored as 2c 01 00 00.
				for (int32 Shift = 0; Shift < 32; Shift += 8)
				{
					Value.Data.Add(static_cast<uint8>(Number >> Shift));
				}
			}
			else if (Data.StartsWith(TEXT("hex"), ESearchCase::CaseSensitive))
			{
				int32 ColonPos = INDEX_NONE;
				if (!Data.FindChar(TEXT(':'), ColonPos))
				{
					return Fail(TEXT("a hex value needs ':'"));
				}
				const FString Kind = Data.Left(ColonPos);
				if (Kind == TEXT("hex"))
				{
					Value.Type = REG_BINARY;
				}
				else if (Kind.StartsWith(TEXT("hex(")) && Kind.EndsWith(TEXT(")")) && Kind.Len() > 5)
				{
					uint32 Type = 0;
					for (const TCHAR Char : Kind.Mid(4, Kind.Len() - 5))
					{
						// Type is checked before it is multiplied by 16, since anything above
						// 0x0FFFFFFF would no longer fit 32 bits.
						if (!FChar::IsHexDigit(Char) || Type > 0x0FFFFFFF)
						{
							return Fail(TEXT("a hex(type) value needs a hex type number"));
						}
						Type = Type * 16 + static_cast<uint32>(FParse::HexDigit(Char));
					}
					Value.Type = Type;
				}
				else
				{
					return Fail(TEXT("unknown value kind; expected \"text\", dword: or hex"));
				}
				// The bytes are kept as listed whatever the type; no terminator is added, unlike
				// for quoted text.
				if (!ParseHexBytes(Data.RightChop(ColonPos + 1), Value.Data))
				{
					return false;
				}
			}
			else
			{
				return Fail(TEXT("unknown value kind; expected \"text\", dword: or hex"));
			}
			if (!bInDeletedKey)
			{
				// Dropping an earlier value of the same name first makes the last one in the file
				// win.
				RemoveValue(Value.Name);
				Hive.Keys[CurrentKey].Values.Add(Value);
			}
			return true;
		}

		void RemoveValue(const FString& Name)
		{
			if (CurrentKey == INDEX_NONE)
			{
				return;
			}
			TArray<FRegistryValue>& Values = Hive.Keys[CurrentKey].Values;
			for (int32 Index = Values.Num() - 1; Index >= 0; --Index)
			{
				if (Values[Index].Name == Name)
				{
					Values.RemoveAt(Index);
				}
			}
		}

		FRegistryHive& Hive;
		FString HiveName;
		bool bHeaderSeen = false;
		// Tells apart the two cases in which CurrentKey is INDEX_NONE: before any key line, where
		// a value is an error, and below a deleted key, where it is ignored.
		bool bInDeletedKey = false;
		int32 CurrentKey = INDEX_NONE;
	};
} // namespace

bool FRegistryHive::Parse(const FString& Text, const FString& HiveName, int32& OutErrorLine, FString& OutError)
{
	Keys.Reset();
	FRegistryParser Parser(*this, HiveName);
	TArray<FString> Lines;
	Text.ParseIntoArrayLines(Lines, false);
	// A hex value may go on over several lines, each but the last ending in a backslash.
	FString Pending;
	int32 PendingStart = 0;
	// Goes one step past the last line, so that a hex value whose final line still ends in a
	// backslash is parsed too.
	for (int32 Index = 0; Index <= Lines.Num(); ++Index)
	{
		if (Index < Lines.Num())
		{
			if (Pending.IsEmpty())
			{
				PendingStart = Index + 1;
			}
			const FString Piece = Pending.IsEmpty() ? Lines[Index] : Lines[Index].TrimStart();
			const FString PieceEnd = Piece.TrimEnd();
			// Only a line containing "=hex" can start a continuation, so other lines ending in a
			// backslash stay whole. The backslash is cut and the next line's indent dropped:
			// "hex:01,\" and "  02" join to "hex:01,02".
			if (PieceEnd.EndsWith(TEXT("\\")) && (!Pending.IsEmpty() || PieceEnd.Contains(TEXT("=hex"))))
			{
				Pending += PieceEnd.LeftChop(1);
				continue;
			}
			Pending += Piece;
		}
		else if (Pending.IsEmpty())
		{
			break;
		}
		if (!Parser.ParseLine(Pending))
		{
			// An error anywhere in a joined value is reported at the line where that value starts.
			OutErrorLine = PendingStart;
			OutError = Parser.Error;
			Keys.Reset();
			return false;
		}
		Pending.Empty();
	}
	if (!Parser.Finish())
	{
		OutErrorLine = 1;
		OutError = Parser.Error;
		Keys.Reset();
		return false;
	}
	return true;
}

// A file that exists but cannot be read also gives an empty hive, without a log entry.
FRegistryHive FRegistryHive::Load(const FString& FileName, const FString& HiveName)
{
	FRegistryHive Hive;
	FString Text;
	if (!FPaths::FileExists(FileName) || !FFileHelper::LoadFileToString(Text, *FileName))
	{
		return Hive;
	}
	int32 ErrorLine = 0;
	FString Error;
	if (!Hive.Parse(Text, HiveName, ErrorLine, Error))
	{
		UE_LOG(LogWindows, Error, TEXT("Malformed registry file %s, line %d: %s. The registry is read as empty."),
		       *FileName, ErrorLine, *Error);
	}
	return Hive;
}

bool FRegistryHive::HasKey(const FString& Path) const
{
	// The hive itself exists even when no key is listed.
	if (Path.IsEmpty())
	{
		return true;
	}
	// With only "Software\Vendor" listed, "Software" is found but "Soft" is not, thanks to the
	// backslash.
	const FString Prefix = Path + TEXT("\\");
	for (const FRegistryKey& Key : Keys)
	{
		if (Key.Path == Path || Key.Path.StartsWith(Prefix))
		{
			return true;
		}
	}
	return false;
}

// Finds listed keys only, so it can return null where HasKey is true. The pointer leads into Keys
// and is valid only until that array changes or the hive goes away.
const FRegistryKey* FRegistryHive::FindKey(const FString& Path) const
{
	for (const FRegistryKey& Key : Keys)
	{
		if (Key.Path == Path)
		{
			return &Key;
		}
	}
	return nullptr;
}
