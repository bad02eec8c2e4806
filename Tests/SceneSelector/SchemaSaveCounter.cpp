/*
 * Counts schema saves with a handler that reports success and stores nothing. The count is a
 * single variable shared by all counters, and constructing one sets it back to zero.
 */
#include "SchemaSaveCounter.h"

#include "TestWorld.h"

namespace PivoraTest
{
	namespace
	{
		int32_t GSaves = 0;

		PvError CountSave(const char*, const PvSchema*)
		{
			++GSaves;
			return PvError::Success;
		}

		FPivoraSteerHandlers Counting()
		{
			FPivoraSteerHandlers Handlers;
			Handlers.SaveSchema = &CountSave;
			return Handlers;
		}
	} // namespace

	FSchemaSaveCounter::FSchemaSaveCounter() : Steer(InstalledLibrary(), Counting())
	{
		GSaves = 0;
	}

	FSchemaSaveCounter::~FSchemaSaveCounter() = default;

	int32_t FSchemaSaveCounter::Count() const
	{
		return GSaves;
	}

	void FSchemaSaveCounter::Reset()
	{
		GSaves = 0;
	}
} // namespace PivoraTest
