/*
 * Answers the library's schema, frame and parameter calls from one shared state that the tests
 * fill in. Constructing a server clears that state and installs the handlers, and destroying it
 * removes them and clears the state again. Since the state is shared, only the most recently
 * constructed server's settings count. ApplyFrame takes a frame through the link, as the plugin
 * would, and hands its scene index to the selector.
 */
#include "ServedSchema.h"

#include "SchemaImage.h"
#include "TestWorld.h"

#include "PivoraLink.h"
#include "PivoraSceneSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace PivoraTest
{
	namespace
	{
		struct FServedState
		{
			// Points to the caller's record without copying it, so the record must live for as
			// long as it is served.
			const PvSchema* Schema = nullptr;
			std::map<uint64_t, std::vector<float>> Values;
			PvError ParametersResult = PvError::Success;
			uint32_t SceneIndex = 0;
			std::vector<FParameterFetch> Fetches;
		};

		FServedState State;

		PvError LoadSchema(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size)
		{
			if (!State.Schema)
			{
				return static_cast<PvError>(5);
			}
			// A caller without a buffer, or with one that is too small, gets the needed size back
			// and can call again with enough room.
			const uint32_t Needed = MeasureSchema(*State.Schema);
			if (!Buffer || *Size < Needed)
			{
				*Size = Needed;
				return PvError::BufferTooSmall;
			}
			LaySchema(*State.Schema, reinterpret_cast<uint8_t*>(Buffer));
			return PvError::Success;
		}

		PvError AwaitFrameData(int32_t TimeoutMs, PvFrameInfo* Frame)
		{
			std::memset(Frame, 0, sizeof(*Frame));
			Frame->frameRateNumerator = 30;
			Frame->frameRateDenominator = 1;
			Frame->sceneIndex = State.SceneIndex;
			return PvError::Success;
		}

		PvError GetFrameParameters(uint64_t SceneKey, float* Values, uint64_t ByteSize)
		{
			// Recorded before the result is decided, so failing fetches are counted too.
			State.Fetches.push_back({SceneKey, ByteSize});
			if (State.ParametersResult != PvError::Success)
			{
				return State.ParametersResult;
			}
			const auto Found = State.Values.find(SceneKey);
			if (Found != State.Values.end() && !Found->second.empty() && ByteSize > 0)
			{
				// Copies no more than both sides hold: five values for a buffer of nine floats
				// fill the first five and leave the other four as the caller set them.
				const size_t Count = std::min<size_t>(Found->second.size(), ByteSize / sizeof(float));
				std::memcpy(Values, Found->second.data(), Count * sizeof(float));
			}
			return PvError::Success;
		}

		FPivoraSteerHandlers Handlers()
		{
			FPivoraSteerHandlers Result;
			Result.LoadSchema = &LoadSchema;
			Result.AwaitFrameData = &AwaitFrameData;
			Result.GetFrameParameters = &GetFrameParameters;
			return Result;
		}
	} // namespace

	FServedSchema::FServedSchema()
	{
		State = FServedState();
		Steer = std::make_unique<FScopedSteer>(InstalledLibrary(), Handlers());
	}

	FServedSchema::~FServedSchema()
	{
		// The handlers go first, so none of them is still installed when the state is cleared.
		Steer.reset();
		State = FServedState();
	}

	void FServedSchema::Serve(const PvSchema& Schema)
	{
		State.Schema = &Schema;
	}

	void FServedSchema::SetValues(uint64_t SceneKey, std::vector<float> Values)
	{
		State.Values[SceneKey] = std::move(Values);
	}

	void FServedSchema::SetFrameParametersResult(PvError Result)
	{
		State.ParametersResult = Result;
	}

	void FServedSchema::SetScene(uint32_t SceneIndex)
	{
		State.SceneIndex = SceneIndex;
	}

	const std::vector<FParameterFetch>& FServedSchema::Fetches() const
	{
		return State.Fetches;
	}

	void FServedSchema::ClearFetches()
	{
		State.Fetches.clear();
	}

	void ApplyFrame(FPivoraSceneSelector& Selector, UWorld* World)
	{
		PvFrameInfo Frame;
		// On failure this returns from ApplyFrame only. The calling test goes on, with the scene
		// not applied.
		ASSERT_EQ(PivoraLink::instance().awaitFrameData(500, &Frame), PvError::Success);
		Selector.ApplyScene(World, Frame.sceneIndex);
	}
} // namespace PivoraTest
