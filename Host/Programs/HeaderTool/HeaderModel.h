// What the header tool reads from a header: reflected classes, structs and enums with their properties, functions,
// specifiers and metadata.
#pragma once

#include <map>
#include <string>
#include <vector>

// One item of a specifier list: Key, Key=Value or Key=(Values...).
struct FSpecifier
{
	std::string Key;
	std::string Value;
	std::vector<std::string> Values;
	bool bHasValue = false;
};

// Specifiers split from the meta=(...) entries, in order.
struct FSpecifierList
{
	std::vector<FSpecifier> Specifiers;
	std::vector<std::pair<std::string, std::string>> Meta;

	const FSpecifier* Find(const std::string& Key) const;
	bool Has(const std::string& Key) const { return Find(Key) != nullptr; }
	bool HasMeta(const std::string& Key) const;
	void SetMeta(const std::string& Key, const std::string& Value);
};

struct FTypeRef
{
	// Unqualified base name ("TArray", "float", "UObject", "FVector").
	std::string Name;
	// The name as written, with its qualification ("Ns::EFoo").
	std::string QualifiedName;
	std::vector<FTypeRef> Args;
	int PointerDepth = 0;
	bool bReference = false;
};

struct FPropertyDecl
{
	std::string Name;
	FTypeRef Type;
	FSpecifierList Specifiers;
	std::string Comment;
	std::string Access;
	std::string ArrayDim;
	bool bBitfield = false;
	int Line = 0;
};

struct FFunctionDecl
{
	std::string Name;
	FSpecifierList Specifiers;
	std::string Comment;
	std::string Access;
	bool bStatic = false;
	bool bVirtual = false;
	bool bConst = false;
	int Line = 0;
};

struct FClassDecl
{
	bool bIsStruct = false;
	std::string Name;
	std::string SuperName;
	bool bHasApiMacro = false;
	FSpecifierList Specifiers;
	std::string Comment;
	int GeneratedBodyLine = 0;
	bool bLegacyBody = false;
	bool bHasUserConstructor = false;
	// Which constructors the class declares: (), (const FObjectInitializer&), and whether the latter
	// has a default argument.
	bool bHasDefaultConstructor = false;
	bool bHasInitializerConstructor = false;
	bool bInitializerHasDefault = false;
	std::vector<FPropertyDecl> Properties;
	std::vector<FFunctionDecl> Functions;
	int Line = 0;
};

struct FEnumEntryDecl
{
	std::string Name;
	FSpecifierList Meta;
	std::string Comment;
};

struct FEnumDecl
{
	std::string Name;
	bool bScoped = false;
	std::string UnderlyingType;
	FSpecifierList Specifiers;
	std::string Comment;
	std::vector<FEnumEntryDecl> Entries;
	int Line = 0;
};

struct FHeaderDecl
{
	std::vector<FEnumDecl> Enums;
	std::vector<FClassDecl> Types;
	std::vector<std::string> Errors;
	std::vector<std::string> Warnings;
};

// Reads the reflected declarations of a header's text; problems are reported with "<File>(<Line>): ".
FHeaderDecl ParseHeader(const std::string& Source, const std::string& FileName);

// The engine's tooltip form of a comment: comment markers and leading '*' removed, lines trimmed,
// "//~" lines dropped, joined with "\n".
std::string FormatCommentForToolTip(const std::string& Comment);
