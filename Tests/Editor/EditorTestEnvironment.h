// The project and editor every in-process test of this executable runs in: a temporary project whose content is a copy
// of Fixtures/Content (default map /Game/Maps/Stage), GIsEditor set, and an editor engine (GEditor) that was started
// on that map.
#pragma once

#include "CoreMinimal.h"
#include "TestSupport/EngineText.h"

#include <filesystem>
#include <string>

class UEditorEngine;

namespace EditorTest
{
	/** The temporary project folder (holds EditorTests.uproject, Config/ and Content/). */
	const std::filesystem::path& ProjectDir();
	/** A fresh copy of the fixture project below Root, for a run of pivora-host; answers its .uproject file. */
	std::filesystem::path CopyFixtureProject(const std::filesystem::path& Root);

	UEditorEngine& Editor();

	using PivoraTest::EnginePath;
	using PivoraTest::ToUtf8;
} // namespace EditorTest
