// The project and engine every test of this executable runs in: a temporary project whose content is a copy of
// Fixtures/Content, and a game engine (GEngine) with its game world context.
#pragma once

#include "CoreMinimal.h"
#include "TestSupport/EngineText.h"

#include <filesystem>
#include <string>

class UGameEngine;
class UWorld;
struct FWorldContext;

namespace EngineTest
{
	/** The temporary project folder (holds EngineTests.uproject, Config/ and Content/). */
	const std::filesystem::path& ProjectDir();
	/** Writes Text to a file of the project (RelativePath such as "Content/Maps/Broken.umap"). */
	void WriteProjectFile(const std::string& RelativePath, const std::string& Text);

	UGameEngine& Engine();
	FWorldContext& GameContext();
	/** Loads the map into the game context now; null (and a test failure naming the error) when it cannot. */
	UWorld* LoadMap(const FString& Map);
	/** Runs one frame of the engine. */
	void Tick(float DeltaSeconds = 1.0f / 30.0f);

	using PivoraTest::ToUtf8;
} // namespace EngineTest
