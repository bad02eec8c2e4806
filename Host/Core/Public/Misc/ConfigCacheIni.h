// Stands in for the engine's configuration cache: layered ini files per name (Engine, Editor, Game, ...).
// Layers: engine Base<Name>.ini, project Default<Name>.ini, Saved/Config/Linux/<Name>.ini; Flush saves changes there.
#pragma once

#include "CoreMinimal.h"

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All);

// One value of a key; a key holds several values when it is an array.
struct CORE_API FConfigValue
{
	FString Key;
	FString Value;
};

// One [Section]: its values in file order. Section and key names are compared without regard to case.
class CORE_API FConfigSection
{
public:
	const FConfigValue* Find(const FString& Key) const;
	void MultiFind(const FString& Key, TArray<FString>& OutValues) const;
	// Plain "Key=Value": replaces the key's first value, or adds it.
	void Set(const FString& Key, const FString& Value);
	// "+Key=Value" adds unless present, ".Key=Value" adds always.
	void AddUnique(const FString& Key, const FString& Value);
	void Add(const FString& Key, const FString& Value);
	// "-Key=Value" removes that value; "!Key" removes every value of the key.
	void RemoveSingle(const FString& Key, const FString& Value);
	int32 Remove(const FString& Key);

	TArray<FConfigValue> Values;
};

// One configuration: the sections combined from its layers, in the order they first appeared.
class CORE_API FConfigFile
{
public:
	// Parses ini text into this configuration on top of what it holds. Lines: [Section], Key=Value,
	// +Key=Value, .Key=Value, -Key=Value, -Key, !Key, and ; comments. A value in double quotes may hold \" and \\.
	void CombineFromBuffer(const FString& Buffer);
	// Combines a file; false (and nothing changes) when it cannot be read.
	bool Combine(const FString& Filename);

	const FConfigSection* FindSection(const FString& Section) const;
	FConfigSection* FindOrAddSection(const FString& Section);

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value) const;
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Value) const;
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value);

	// Writes to Name the values that differ from LowerLayers, as ini lines that layer back onto them.
	bool Write();

	// The file Write saves to.
	FString Name;
	// The files combined so far, lowest layer first.
	TArray<FString> SourceFiles;
	bool Dirty = false;
	TArray<TPair<FString, FConfigSection>> Sections;
	// The configuration without its saved layer.
	TArray<TPair<FString, FConfigSection>> LowerLayers;
};

class CORE_API FConfigCacheIni
{
public:
	FConfigCacheIni();
	~FConfigCacheIni();

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	// "True", "Yes", "On" and non-zero numbers are true.
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& OutArray, const FString& Filename);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);
	// The section's lines as "Key=Value".
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);

	FString GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename);

	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);

	// Writes the changed configurations to their saved layers (only Filename's when given). Read is taken
	// for the engine's signature; configurations stay in the cache.
	void Flush(bool Read, const FString& Filename = FString());
	// Loads a single ini file as a configuration of its own, named by its path.
	void LoadFile(const FString& InFilename);
	FConfigFile* FindConfigFile(const FString& Filename);
	// The configuration of that name; an ini file of that path is loaded on first use.
	FConfigFile* Find(const FString& Filename);
	void SetFile(const FString& Filename, const FConfigFile* NewConfigFile);

	// Layers EngineConfigDir/Base<IniName>.ini and SourceConfigDir/Default<IniName>.ini into ConfigFile
	// (with bIsBaseIniName; otherwise IniName is one file under SourceConfigDir).
	static bool LoadExternalIniFile(FConfigFile& ConfigFile, const TCHAR* IniName, const TCHAR* EngineConfigDir,
	                                const TCHAR* SourceConfigDir, bool bIsBaseIniName);

	// Makes GConfig anew from the current project's configuration and sets GEngineIni and the other
	// names. Called once the project is known (again when it changes).
	static void InitializeConfigSystem();

	// Builds the layered configuration BaseIniName (such as "Engine") into GConfig; OutFinalIniFilename
	// receives the name to pass to the getters.
	static bool LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName,
	                              const TCHAR* Platform = nullptr, bool bForceReload = false);

	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

private:
	void Clear();

	TArray<TPair<FString, FConfigFile*>> Files;
};

extern CORE_API FConfigCacheIni* GConfig;
extern CORE_API FString GEngineIni;
extern CORE_API FString GEditorIni;
extern CORE_API FString GGameIni;
extern CORE_API FString GEditorPerProjectIni;
