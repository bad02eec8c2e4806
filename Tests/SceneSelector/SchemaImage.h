// Schemas for the scene selector tests: built as the editor lays them out (from the exposed-parameter
// rule over the scenes' objects) or from plain keys, and laid into a caller's buffer the way the
// library answers pv_loadSchema (the record first, everything it points to after it).

#pragma once

#include "PivoraRecords.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class UObject;

namespace PivoraTest
{
	struct FSceneSpec
	{
		std::string Name;
		std::vector<std::string> Keys;
		uint64_t Key = 0;
	};

	// The keys the editor publishes for these objects, in order: the exposed variables each object's
	// class declares itself, name or name_x ... name_a per kind.
	std::vector<std::string> ExposedKeys(const std::vector<const UObject*>& Objects);

	// A PvSchema record and the texts and arrays it points to; valid while the object lives.
	class FSchemaRecord
	{
	public:
		explicit FSchemaRecord(const std::vector<FSceneSpec>& Scenes, const std::vector<std::string>& Channels = {});
		FSchemaRecord(const FSchemaRecord&) = delete;
		FSchemaRecord& operator=(const FSchemaRecord&) = delete;

		const PvSchema& Get() const { return Schema; }

	private:
		std::deque<std::string> Texts;
		std::vector<const char*> ChannelPointers;
		std::vector<PvScene> Scenes;
		std::deque<std::vector<PvParameter>> Parameters;
		PvSchema Schema{};
	};

	// Bytes a buffer needs for the laid-out schema.
	uint32_t MeasureSchema(const PvSchema& Schema);
	// Lays the schema into Buffer (MeasureSchema bytes): the record at the start, pointers into Buffer.
	void LaySchema(const PvSchema& Schema, uint8_t* Buffer);
} // namespace PivoraTest
