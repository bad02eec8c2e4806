// Schemas as the stand-in library keeps them: a deep copy of a caller's PvSchema, its JSON form in
// the store folder (one file per project path), and its layout into a caller's buffer for
// pv_loadSchema.

#pragma once

#include "PivoraRecords.h"
#include "ServerJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantrixServer
{
	// A text of a schema record; a null pointer is kept as no value.
	using FSchemaText = std::optional<std::string>;

	struct FSchemaParameter
	{
		FSchemaText Group;
		FSchemaText DisplayName;
		FSchemaText Key;
		float Min = 0.0f;
		float Max = 0.0f;
		float Step = 0.0f;
		float DefaultValue = 0.0f;
		std::vector<FSchemaText> Options;
		int32_t DmxOffset = -1;
		int32_t DmxType = 2;
	};

	struct FSchemaScene
	{
		FSchemaText Name;
		uint64_t Key = 0;
		std::vector<FSchemaParameter> Parameters;
	};

	struct FSchemaCopy
	{
		std::vector<FSchemaText> Channels;
		std::vector<FSchemaScene> Scenes;

		// The first scene with that key, or null.
		const FSchemaScene* FindScene(uint64_t Key) const;
	};

	// Deep-copies a caller's record, keeping the scene keys it carries. False (with the reason) when
	// a count is given without its array.
	bool CopySchema(const PvSchema& Schema, FSchemaCopy& OutCopy, std::string& OutError);

	// Gives every scene its stable non-zero key, derived from the normalised project path and the
	// scene name (and, for a repeated name, how often it came before).
	void AssignSceneKeys(FSchemaCopy& Schema, const std::string& NormalisedProject);

	FJson SchemaToJson(const FSchemaCopy& Schema, const std::string& NormalisedProject);
	bool SchemaFromJson(const FJson& Value, FSchemaCopy& OutSchema, std::string& OutProject, std::string& OutError);
	// A schema as a project publishes it: the stored form without "project" and scene keys, which
	// the store assigns when it is saved.
	bool PublishedSchemaFromJson(const FJson& Value, FSchemaCopy& OutSchema, std::string& OutError);

	// Bytes pv_loadSchema needs for the schema; 0 when it would not fit a 32-bit size.
	uint32_t MeasureSchema(const FSchemaCopy& Schema);
	// Lays the PvSchema record at Buffer and everything it points to after it, inside the measured
	// size; pointer arrays sit at 8-byte offsets from Buffer.
	void WriteSchema(const FSchemaCopy& Schema, uint8_t* Buffer);

	// The schema files of one store folder.
	class FSchemaStore
	{
	public:
		explicit FSchemaStore(std::string InFolder) : Folder(std::move(InFolder)) {}

		// File name inside the folder for a normalised project path: a hash of the path and the
		// project's name reduced to letters, digits, '-' and '_'; never a path of its own.
		static std::string FileNameFor(const std::string& NormalisedProject);

		std::string PathFor(const std::string& NormalisedProject) const;
		bool Save(const std::string& NormalisedProject, const FSchemaCopy& Schema, std::string& OutError) const;
		// False with an empty error when nothing is stored for the project.
		bool Load(const std::string& NormalisedProject, FSchemaCopy& OutSchema, std::string& OutError) const;

	private:
		std::string Folder;
	};
} // namespace VantrixServer
