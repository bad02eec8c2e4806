// A small JSON value with a reader and a writer, used for show files, the schema store and the run
// summary. Objects keep their members in the order they were read or added.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VantrixServer
{
	enum class EJsonType
	{
		Null,
		Bool,
		Number,
		String,
		Array,
		Object
	};

	class FJson
	{
	public:
		FJson() = default;
		FJson(std::nullptr_t) {}
		FJson(bool bValue) : Type(EJsonType::Bool), bBool(bValue) {}
		FJson(double Value) : Type(EJsonType::Number), Number(Value) {}
		FJson(int Value) : Type(EJsonType::Number), Number(Value) {}
		FJson(int64_t Value) : Type(EJsonType::Number), Number(double(Value)) {}
		FJson(uint64_t Value) : Type(EJsonType::Number), Number(double(Value)) {}
		FJson(uint32_t Value) : Type(EJsonType::Number), Number(Value) {}
		FJson(const char* Value) : Type(EJsonType::String), String(Value) {}
		FJson(std::string Value) : Type(EJsonType::String), String(std::move(Value)) {}

		static FJson MakeArray();
		static FJson MakeObject();

		EJsonType GetType() const { return Type; }
		bool IsNull() const { return Type == EJsonType::Null; }
		bool IsBool() const { return Type == EJsonType::Bool; }
		bool IsNumber() const { return Type == EJsonType::Number; }
		bool IsString() const { return Type == EJsonType::String; }
		bool IsArray() const { return Type == EJsonType::Array; }
		bool IsObject() const { return Type == EJsonType::Object; }

		bool AsBool() const { return bBool; }
		double AsNumber() const { return Number; }
		const std::string& AsString() const { return String; }
		const std::vector<FJson>& Items() const { return Array; }
		const std::vector<std::pair<std::string, FJson>>& Members() const { return Object; }

		// Member of an object by exact name, or null when absent or when this is not an object.
		const FJson* Find(const std::string& Name) const;
		// Adds or replaces a member (turns a null value into an object).
		FJson& Set(const std::string& Name, FJson Value);
		// Appends an item (turns a null value into an array).
		FJson& Push(FJson Value);

	private:
		EJsonType Type = EJsonType::Null;
		bool bBool = false;
		double Number = 0.0;
		std::string String;
		std::vector<FJson> Array;
		std::vector<std::pair<std::string, FJson>> Object;
	};

	// Parses a whole JSON text. On failure returns false and describes the fault with its line and
	// column in OutError.
	bool ParseJson(const std::string& Text, FJson& OutValue, std::string& OutError);

	// Writes a value as indented JSON text ending in a newline. Numbers that are not finite are written
	// as null.
	std::string WriteJson(const FJson& Value);
	// Writes a value as compact JSON on one line ending in a newline: one record of a .jsonl file.
	std::string WriteJsonLine(const FJson& Value);

	// Reads a whole file into OutText; false when it cannot be read.
	bool ReadTextFile(const std::string& Path, std::string& OutText);
} // namespace VantrixServer
