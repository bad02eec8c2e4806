// Where the stand-in library finds its show and where it writes: read once, when pv_initialise runs,
// from the process command line and the environment.

#pragma once

#include <string>

namespace VantrixServer
{
	struct FServerConfig
	{
		std::string ShowPath;   // empty: no show, an empty built-in one is played
		std::string NodeId;     // empty: the first node of the show
		std::string OutputDir;  // never empty
		std::string StoreDir;   // never empty
		std::string ImageEvery; // empty: the show's imageEvery

		// Command-line switch (-PivoraShow=, -PivoraNode=, -PivoraOutput=, -PivoraStore=,
		// -PivoraImageEvery=, matched without regard to case) first, then the environment (PIVORA_SHOW,
		// PIVORA_NODE, PIVORA_OUTPUT, PIVORA_STORE, PIVORA_IMAGE_EVERY); the node id falls back to the
		// cluster switch -dc_node=.
		static FServerConfig Read();
	};
} // namespace VantrixServer
