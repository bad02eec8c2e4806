// A schema server for the scene selector tests, built on the steered library double: pv_loadSchema
// answers with the schema the test serves, pv_awaitFrameData with a frame of the scene the test
// names, and pv_getFrameParameters with the values the test gives per scene key (zeros otherwise).
// Every parameter fetch is remembered.

#pragma once

#include "LibraryDoubleSteering.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FPivoraSceneSelector;
class UWorld;

namespace PivoraTest
{
	struct FParameterFetch
	{
		uint64_t SceneKey;
		uint64_t ByteSize;
	};

	class FServedSchema
	{
	public:
		FServedSchema();
		~FServedSchema();

		void Serve(const PvSchema& Schema);
		void SetValues(uint64_t SceneKey, std::vector<float> Values);
		void SetFrameParametersResult(PvError Result);
		void SetScene(uint32_t SceneIndex);

		const std::vector<FParameterFetch>& Fetches() const;
		void ClearFetches();

	private:
		std::unique_ptr<FScopedSteer> Steer;
	};

	// One frame as the frame synchronisation runs it: the frame record from pv_awaitFrameData, then
	// the selector's ApplyScene with the world and the record's scene index.
	void ApplyFrame(FPivoraSceneSelector& Selector, UWorld* World);
} // namespace PivoraTest
