/*
 * Reads, caches and writes layered ini files. FConfigCacheIni owns one heap-allocated FConfigFile
 * per filename; each file holds sections, and each section an ordered list of key and value pairs
 * in which a key may repeat. LoadGlobalIniFile merges the base and default files, keeps a copy of
 * that result in LowerLayers, then applies the user's generated file on top. Setters change the
 * cached file and mark it dirty, and Flush has Write save only what differs from the lower layers.
 */
#include "Misc/ConfigCacheIni.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY(LogConfig);

namespace
{
	FConfigCacheIni GConfigInstance;

	// Reads the value as text and, when it is there, converts it with Parse.
	template <typename ValueType, typename ParseType>
	bool GetParsed(FConfigCacheIni& Config, const TCHAR* Section, const TCHAR* Key, ValueType& Value,
	               const FString& Filename, ParseType Parse)
	{
		FString Text;
		// When the key is missing, Value is left untouched, so a default placed there by the
		// caller survives.
		if (!Config.GetString(Section, Key, Text, Filename))
		{
			return false;
		}
		Value = Parse(Text);
		return true;
	}

	// The cached file of that name, loaded from disk or, when there is none, made empty.
	FConfigFile* FindOrAddFile(FConfigCacheIni& Config, const FString& Filename)
	{
		FConfigFile* File = Config.Find(Filename);
		if (!File)
		{
			FConfigFile NewFile;
			NewFile.Name = Filename;
			// SetFile stores a copy, so the cached object has to be looked up again; a pointer to
			// NewFile would dangle after this block.
			Config.SetFile(Filename, &NewFile);
			File = Config.FindConfigFile(Filename);
		}
		return File;
	}

	FString Unquote(const FString& Value)
	{
		// The length check keeps a lone quote from counting as both the opening and the closing
		// one.
		if (Value.Len() < 2 || !Value.StartsWith(TEXT("\"")) || !Value.EndsWith(TEXT("\"")))
		{
			return Value;
		}
		FString Result;
		for (int32 Index = 1; Index < Value.Len() - 1; ++Index)
		{
			TCHAR Char = Value[Index];
			// A backslash directly before the closing quote has nothing to escape and is kept as
			// it is. Otherwise \n and \t become newline and tab, and any other escaped character
			// stands for itself.
			if (Char == TEXT('\\') && Index + 1 < Value.Len() - 1)
			{
				const TCHAR Next = Value[++Index];
				Char = Next == TEXT('n') ? TEXT('\n') : Next == TEXT('t') ? TEXT('\t') : Next;
			}
			Result.AppendChar(Char);
		}
		return Result;
	}

	FString QuoteIfNeeded(const FString& Value)
	{
		// CombineFromBuffer trims values, strips outer quotes and works line by line, so edge
		// whitespace, a leading quote or a newline would be lost without quoting. Backslashes
		// alone need none, since Unquote leaves unquoted text unchanged.
		const bool bNeedsQuotes =
		    !Value.IsEmpty() && (FChar::IsWhitespace(Value[0]) || FChar::IsWhitespace(Value[Value.Len() - 1]) ||
		                         Value[0] == TEXT('"') || Value.Contains(TEXT("\n")));
		if (!bNeedsQuotes)
		{
			return Value;
		}
		FString Result(TEXT("\""));
		for (const TCHAR Char : Value)
		{
			if (Char == TEXT('"') || Char == TEXT('\\'))
			{
				Result.AppendChar(TEXT('\\'));
				Result.AppendChar(Char);
			}
			else if (Char == TEXT('\n'))
			{
				Result += TEXT("\\n");
			}
			else
			{
				Result.AppendChar(Char);
			}
		}
		Result.AppendChar(TEXT('"'));
		return Result;
	}

	const FConfigSection* FindIn(const TArray<TPair<FString, FConfigSection>>& Sections, const FString& Name)
	{
		for (const TPair<FString, FConfigSection>& Pair : Sections)
		{
			if (Pair.Key == Name)
			{
				return &Pair.Value;
			}
		}
		return nullptr;
	}

	bool SameValues(const TArray<FString>& A, const TArray<FString>& B)
	{
		// Order and case both count: the lists A, B and B, A are different.
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Num(); ++Index)
		{
			if (!A[Index].Equals(B[Index], ESearchCase::CaseSensitive))
			{
				return false;
			}
		}
		return true;
	}
} // namespace

FConfigCacheIni* GConfig = &GConfigInstance;
FString GEngineIni;
FString GEditorIni;
FString GGameIni;
FString GEditorPerProjectIni;

const FConfigValue* FConfigSection::Find(const FString& Key) const
{
	for (const FConfigValue& Value : Values)
	{
		if (Value.Key == Key)
		{
			return &Value;
		}
	}
	return nullptr;
}

void FConfigSection::MultiFind(const FString& Key, TArray<FString>& OutValues) const
{
	for (const FConfigValue& Value : Values)
	{
		if (Value.Key == Key)
		{
			OutValues.Add(Value.Value);
		}
	}
}

void FConfigSection::Set(const FString& Key, const FString& Value)
{
	for (FConfigValue& Existing : Values)
	{
		// Only the first entry with this key is overwritten; further entries of an array key stay
		// in place.
		if (Existing.Key == Key)
		{
			Existing.Value = Value;
			return;
		}
	}
	Add(Key, Value);
}

void FConfigSection::AddUnique(const FString& Key, const FString& Value)
{
	for (const FConfigValue& Existing : Values)
	{
		// The same key with another value, or with the same value in different case, is still
		// added.
		if (Existing.Key == Key && Existing.Value.Equals(Value, ESearchCase::CaseSensitive))
		{
			return;
		}
	}
	Add(Key, Value);
}

void FConfigSection::Add(const FString& Key, const FString& Value)
{
	Values.Add(FConfigValue{Key, Value});
}

void FConfigSection::RemoveSingle(const FString& Key, const FString& Value)
{
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		if (Values[Index].Key == Key && Values[Index].Value.Equals(Value, ESearchCase::CaseSensitive))
		{
			Values.RemoveAt(Index);
			return;
		}
	}
}

int32 FConfigSection::Remove(const FString& Key)
{
	int32 Removed = 0;
	// Walking backwards means that removing an entry shifts only entries already visited.
	for (int32 Index = Values.Num() - 1; Index >= 0; --Index)
	{
		if (Values[Index].Key == Key)
		{
			Values.RemoveAt(Index);
			++Removed;
		}
	}
	return Removed;
}

void FConfigFile::CombineFromBuffer(const FString& Buffer)
{
	TArray<FString> Lines;
	Buffer.ParseIntoArrayLines(Lines, false);
	// Lines before the first section header have no section to go to and are skipped.
	FConfigSection* Current = nullptr;
	for (const FString& RawLine : Lines)
	{
		const FString Line = RawLine.TrimStartAndEnd();
		if (Line.IsEmpty() || Line.StartsWith(TEXT(";")))
		{
			continue;
		}
		if (Line.StartsWith(TEXT("[")) && Line.EndsWith(TEXT("]")))
		{
			// The pointer refers into the Sections array, which may move when a section is added,
			// so it is replaced at every header and not kept beyond that.
			Current = FindOrAddSection(Line.Mid(1, Line.Len() - 2).TrimStartAndEnd());
			continue;
		}
		if (!Current)
		{
			continue;
		}
		int32 EqualsPos = INDEX_NONE;
		// The split is at the first '=', so "Url=a=b" gives key Url and value a=b.
		const bool bHasValue = Line.FindChar(TEXT('='), EqualsPos);
		FString Key = (bHasValue ? Line.Left(EqualsPos) : Line).TrimStartAndEnd();
		const FString Value = bHasValue ? Unquote(Line.RightChop(EqualsPos + 1).TrimStartAndEnd()) : FString();
		TCHAR Command = 0;
		if (!Key.IsEmpty() &&
		    (Key[0] == TEXT('+') || Key[0] == TEXT('-') || Key[0] == TEXT('.') || Key[0] == TEXT('!')))
		{
			// The prefix selects the operation and is not part of the key: "+Paths=A" adds A to
			// Paths unless it is already there.
			Command = Key[0];
			Key = Key.RightChop(1).TrimStart();
		}
		if (Key.IsEmpty())
		{
			continue;
		}
		switch (Command)
		{
		case TEXT('+'):
			Current->AddUnique(Key, Value);
			break;
		case TEXT('.'):
			Current->Add(Key, Value);
			break;
		case TEXT('-'):
			// "-Key=Value" removes one matching entry, while "-Key" removes every entry of that
			// key.
			if (bHasValue)
			{
				Current->RemoveSingle(Key, Value);
			}
			else
			{
				Current->Remove(Key);
			}
			break;
		case TEXT('!'):
			// Text after '=' is ignored here, which lets Write emit "!Key=ClearArray" as a plain
			// clear.
			Current->Remove(Key);
			break;
		default:
			// A bare word without '=' changes nothing, whereas "Key=" sets an empty value.
			if (bHasValue)
			{
				Current->Set(Key, Value);
			}
			break;
		}
	}
}

bool FConfigFile::Combine(const FString& Filename)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Filename))
	{
		return false;
	}
	CombineFromBuffer(Text);
	// Only files that were actually read are recorded, in the order they were applied.
	SourceFiles.Add(Filename);
	return true;
}

const FConfigSection* FConfigFile::FindSection(const FString& Section) const
{
	return FindIn(Sections, Section);
}

FConfigSection* FConfigFile::FindOrAddSection(const FString& Section)
{
	for (TPair<FString, FConfigSection>& Pair : Sections)
	{
		if (Pair.Key == Section)
		{
			return &Pair.Value;
		}
	}
	Sections.Add(TPair<FString, FConfigSection>(Section, FConfigSection()));
	return &Sections.Last().Value;
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const
{
	const FConfigSection* Found = FindSection(Section);
	const FConfigValue* ConfigValue = Found ? Found->Find(Key) : nullptr;
	if (!ConfigValue)
	{
		return false;
	}
	Value = ConfigValue->Value;
	return true;
}

int32 FConfigFile::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const
{
	Value.Reset();
	if (const FConfigSection* Found = FindSection(Section))
	{
		Found->MultiFind(Key, Value);
	}
	return Value.Num();
}

void FConfigFile::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value)
{
	FindOrAddSection(Section)->Set(Key, Value);
	Dirty = true;
}

void FConfigFile::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value)
{
	FConfigSection* Found = FindOrAddSection(Section);
	// Old entries go first so that the new list replaces them; an empty Value therefore removes
	// the key.
	Found->Remove(Key);
	for (const FString& Item : Value)
	{
		Found->Add(Key, Item);
	}
	Dirty = true;
}

bool FConfigFile::Write()
{
	FString Text;
	for (const TPair<FString, FConfigSection>& Pair : Sections)
	{
		const FConfigSection* Lower = FindIn(LowerLayers, Pair.Key);
		TArray<FString> Keys;
		for (const FConfigValue& Value : Pair.Value.Values)
		{
			Keys.AddUnique(Value.Key);
		}
		// Keys found only in the lower layers must be listed too, or a key removed at run time
		// would come back on the next load.
		if (Lower)
		{
			for (const FConfigValue& Value : Lower->Values)
			{
				Keys.AddUnique(Value.Key);
			}
		}
		FString Lines;
		for (const FString& Key : Keys)
		{
			TArray<FString> Current;
			TArray<FString> Below;
			Pair.Value.MultiFind(Key, Current);
			if (Lower)
			{
				Lower->MultiFind(Key, Below);
			}
			// Unchanged keys are left out, so later changes to the base or default files still
			// reach the user.
			if (SameValues(Current, Below))
			{
				continue;
			}
			// A single value can simply override another. With two values below, a plain line
			// would replace only the first, so that case needs the clear below.
			if (Current.Num() == 1 && Below.Num() <= 1)
			{
				Lines += Key + TEXT("=") + QuoteIfNeeded(Current[0]) + TEXT("\n");
				continue;
			}
			// The clear drops inherited values, and the '.' lines then rebuild the list in order,
			// duplicates included. With A below and A, B now, the output is the clear followed by
			// .Key=A and .Key=B.
			Lines += TEXT("!") + Key + TEXT("=ClearArray\n");
			for (const FString& Value : Current)
			{
				Lines += TEXT(".") + Key + TEXT("=") + QuoteIfNeeded(Value) + TEXT("\n");
			}
		}
		if (!Lines.IsEmpty())
		{
			Text += TEXT("[") + Pair.Key + TEXT("]\n") + Lines + TEXT("\n");
		}
	}
	// The file is written even when Text is empty, which removes overrides saved earlier.
	if (!FFileHelper::SaveStringToFile(Text, *Name, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
	{
		UE_LOG(LogConfig, Error, TEXT("Failed to write configuration file %s"), *Name);
		return false;
	}
	// Reached only after a successful save; a failed file stays dirty and the next Flush tries
	// again.
	Dirty = false;
	return true;
}

FConfigCacheIni::FConfigCacheIni() = default;

FConfigCacheIni::~FConfigCacheIni()
{
	Clear();
}

void FConfigCacheIni::Clear()
{
	for (TPair<FString, FConfigFile*>& Pair : Files)
	{
		// The cache owns these objects, so pointers obtained from Find or FindConfigFile are
		// invalid after this.
		delete Pair.Value;
	}
	Files.Reset();
}

FConfigFile* FConfigCacheIni::FindConfigFile(const FString& Filename)
{
	for (TPair<FString, FConfigFile*>& Pair : Files)
	{
		if (Pair.Key == Filename)
		{
			return Pair.Value;
		}
	}
	return nullptr;
}

FConfigFile* FConfigCacheIni::Find(const FString& Filename)
{
	if (FConfigFile* Found = FindConfigFile(Filename))
	{
		return Found;
	}
	// A file not yet cached is loaded on first access, so even a read-only query can add an entry
	// to the cache.
	if (!Filename.IsEmpty() && FPaths::FileExists(Filename))
	{
		LoadFile(Filename);
		return FindConfigFile(Filename);
	}
	return nullptr;
}

void FConfigCacheIni::SetFile(const FString& Filename, const FConfigFile* NewConfigFile)
{
	// The copy is made before the old object is deleted, so NewConfigFile may be the cached file
	// itself. Pointers to the replaced object become invalid.
	FConfigFile* Copy = new FConfigFile(*NewConfigFile);
	for (TPair<FString, FConfigFile*>& Pair : Files)
	{
		if (Pair.Key == Filename)
		{
			delete Pair.Value;
			Pair.Value = Copy;
			return;
		}
	}
	Files.Add(TPair<FString, FConfigFile*>(Filename, Copy));
}

void FConfigCacheIni::LoadFile(const FString& InFilename)
{
	FConfigFile File;
	File.Name = InFilename;
	// The result is not checked: an unreadable file is cached as an empty one. LowerLayers stays
	// empty, so a later Write saves every key.
	File.Combine(InFilename);
	SetFile(InFilename, &File);
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	return File && File->GetString(Section, Key, Value);
}

FString FConfigCacheIni::GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FString Value;
	GetString(Section, Key, Value, Filename);
	return Value;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	return GetParsed(*this, Section, Key, Value, Filename, [](const FString& Text) { return FCString::Atoi(*Text); });
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	return GetParsed(*this, Section, Key, Value, Filename, [](const FString& Text) { return FCString::Atof(*Text); });
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	return GetParsed(*this, Section, Key, Value, Filename, [](const FString& Text) { return FCString::Atod(*Text); });
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	return GetParsed(*this, Section, Key, Value, Filename, [](const FString& Text) { return Text.ToBool(); });
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArray,
                                const FString& Filename)
{
	OutArray.Reset();
	const FConfigFile* File = Find(Filename);
	return File ? File->GetArray(Section, Key, OutArray) : 0;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	const FConfigFile* File = Find(Filename);
	return File && File->FindSection(Section);
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	Result.Reset();
	const FConfigFile* File = Find(Filename);
	const FConfigSection* Found = File ? File->FindSection(Section) : nullptr;
	if (!Found)
	{
		return false;
	}
	for (const FConfigValue& Value : Found->Values)
	{
		Result.Add(Value.Key + TEXT("=") + Value.Value);
	}
	return true;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	FConfigFile* File = FindOrAddFile(*this, Filename);
	FString Existing;
	// Setting the value already present does not mark the file dirty, which avoids needless
	// writes.
	if (!File->GetString(Section, Key, Existing) || !Existing.Equals(Value, ESearchCase::CaseSensitive))
	{
		File->SetString(Section, Key, Value);
	}
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::FromInt(Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	SetString(Section, Key, *FString::SanitizeFloat(Value), Filename);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value,
                               const FString& Filename)
{
	FConfigFile* File = FindOrAddFile(*this, Filename);
	File->SetArray(Section, Key, Value);
}

void FConfigCacheIni::Flush(bool Read, const FString& Filename)
{
	for (TPair<FString, FConfigFile*>& Pair : Files)
	{
		// An empty Filename selects every dirty file.
		if (Pair.Value->Dirty && (Filename.IsEmpty() || Pair.Key == Filename))
		{
			Pair.Value->Write();
		}
	}
}

bool FConfigCacheIni::LoadExternalIniFile(FConfigFile& ConfigFile, const TCHAR* IniName, const TCHAR* EngineConfigDir,
                                          const TCHAR* SourceConfigDir, bool bIsBaseIniName)
{
	if (!bIsBaseIniName)
	{
		FString Filename = FString(SourceConfigDir) / IniName;
		if (!Filename.EndsWith(TEXT(".ini")))
		{
			Filename += TEXT(".ini");
		}
		return ConfigFile.Combine(Filename);
	}
	// Both files are combined before the results are tested, since a short-circuit would skip the
	// second. For "Engine" these are BaseEngine.ini and then DefaultEngine.ini, whose values win.
	const bool bBase = ConfigFile.Combine(FString(EngineConfigDir) / FString::Printf(TEXT("Base%s.ini"), IniName));
	const bool bDefault =
	    ConfigFile.Combine(FString(SourceConfigDir) / FString::Printf(TEXT("Default%s.ini"), IniName));
	return bBase || bDefault;
}

bool FConfigCacheIni::LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform,
                                        bool bForceReload)
{
	// No separator is inserted, so the directory must already end with one.
	OutFinalIniFilename = FPaths::GeneratedConfigDir() + BaseIniName + TEXT(".ini");
	// Find would load the generated file from disk on its own, without the layers beneath it, so
	// only the cache is asked.
	if (!bForceReload && GConfig->FindConfigFile(OutFinalIniFilename))
	{
		return true;
	}
	FConfigFile File;
	LoadExternalIniFile(File, BaseIniName, *FPaths::EngineConfigDir(), *FPaths::ProjectConfigDir(), true);
	// The snapshot must be taken before the generated file is combined. Taken later, it would
	// contain the user's overrides, and Write would see no difference and drop them.
	File.LowerLayers = File.Sections;
	File.Combine(OutFinalIniFilename);
	File.Name = OutFinalIniFilename;
	File.Dirty = false;
	GConfig->SetFile(OutFinalIniFilename, &File);
	return true;
}

void FConfigCacheIni::InitializeConfigSystem()
{
	// Every cached file is deleted, including unsaved changes, so call Flush first if those
	// matter.
	GConfig->Clear();
	LoadGlobalIniFile(GEngineIni, TEXT("Engine"));
	LoadGlobalIniFile(GGameIni, TEXT("Game"));
	LoadGlobalIniFile(GEditorIni, TEXT("Editor"));
	LoadGlobalIniFile(GEditorPerProjectIni, TEXT("EditorPerProjectUserSettings"));
	UE_LOG(LogConfig, Verbose, TEXT("Configuration read for %s"),
	       FPaths::IsProjectFilePathSet() ? *FPaths::GetProjectFilePath() : TEXT("no project"));
}
