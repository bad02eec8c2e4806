// Counts the schemas the editor saves: while it lives, the steered library double's pv_saveSchema answers success and
// counts the call, so a test sees how many schema generations ran.

#pragma once

#include "LibraryDoubleSteering.h"

#include <cstdint>

namespace PivoraTest
{
	class FSchemaSaveCounter
	{
	public:
		/** Steers the library the test engine installed. */
		FSchemaSaveCounter();
		~FSchemaSaveCounter();
		FSchemaSaveCounter(const FSchemaSaveCounter&) = delete;
		FSchemaSaveCounter& operator=(const FSchemaSaveCounter&) = delete;

		int32_t Count() const;
		void Reset();

	private:
		FScopedSteer Steer;
	};
} // namespace PivoraTest
