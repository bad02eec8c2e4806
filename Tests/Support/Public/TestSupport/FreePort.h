// Loopback ports for tests that start clusters of processes.

#pragma once

namespace PivoraTest
{
	/** A loopback port free at the time of asking, so that tests running at once do not meet on one port. */
	int FreePort();
} // namespace PivoraTest
