// pivora-host's editor mode as a person runs it: the Editor modules load only with -editor, an editor script edits,
// saves, sets a setting and deletes an asset and the next process sees it all, and a failing step ends the run with
// exit code 1 and an Error naming the step. Each run uses a project of its own.

#include "EditorTestEnvironment.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempProject.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace PivoraTest;

namespace
{
	// A plain substring search, so a match anywhere in the output counts and an empty Part matches
	// every text.
	bool Contains(const std::string& Text, const std::string& Part)
	{
		return Text.find(Part) != std::string::npos;
	}

	/** A project with the plugin and the fixture maps, whose default map is /Game/Maps/Stage. */
	struct FScriptProject
	{
		// Project comes first in the initialiser list, because ProjectDir() used in the body
		// derives its path from it.
		explicit FScriptProject(const std::filesystem::path& Root) : Project(Root)
		{
			// Each instance edits its own copy of the fixture content, so saving or deleting a map
			// in a script leaves the fixtures alone. No overwrite option is given, so the copy
			// throws when one of the files already exists in the target.
			std::filesystem::copy(std::filesystem::path(EDITOR_TEST_FIXTURES) / "Content", ProjectDir() / "Content",
			                      std::filesystem::copy_options::recursive);
			// SceneSelector starts as None so that a later Maps can only come from a SetSetting
			// step.
			Project.WriteProjectFile("Config/DefaultEngine.ini",
			                         "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Stage\n\n"
			                         "[/Script/Pivora.PivoraSettings]\nSceneSelector=None\n");
		}

		std::filesystem::path ProjectDir() const { return Project.ProjectFile().parent_path(); }

		/** Runs pivora-host -editor with the script's lines (the script file is written beside the project). */
		FProcessResult RunScript(const std::string& Name, const std::string& Script) const
		{
			// The script is named by the caller, so two runs in one project keep separate files.
			// The path also shows up in the host's error lines, which the failing-step test
			// rebuilds from the name "steps".
			const std::filesystem::path File = ProjectDir() / (Name + ".txt");
			WriteTextFile(File, Script);
			return RunProcess(PivoraHostProgram(), {Project.ProjectFile().string(), "-editor",
			                                        "-EditorScript=" + File.string(), "-machine=" + Machine()});
		}

		// One folder per project, passed to each run on it, including the game runs that tests
		// start without RunScript.
		std::string Machine() const { return (ProjectDir() / "machine").string(); }

		FTempProject Project;
	};
} // namespace

// The same project is run once in each mode. The Runtime module has to start in both, which shows
// that the plugin itself was loaded and that a missing Editor module is due to the mode alone.
TEST(EditorRunTest, EditorModulesLoadWithEditorAndNotInAGame)
{
	FTempDirectory Temp;
	const std::filesystem::path Project = Temp.WriteFile("Project/Project.uproject", R"({
		"FileVersion": 3, "EngineAssociation": "4.26", "Plugins": [ { "Name": "Probe", "Enabled": true } ] })");
	Temp.WriteFile("Project/Plugins/Probe/Probe.uplugin", R"({
		"FileVersion": 3,
		"Modules": [
			{ "Name": "CoreServicesProbeDefaultA", "Type": "Runtime", "LoadingPhase": "Default" },
			{ "Name": "CoreServicesProbeEditor", "Type": "Editor", "LoadingPhase": "Default" }
		]
	})");
	struct FCase
	{
		const char* Mode;
		bool bEditorModule;
	};
	for (const FCase& Case : {FCase{"-game", false}, FCase{"-editor", true}})
	{
		// -frames=1 keeps the run short: the host leaves by itself after one frame.
		const FProcessResult Result = RunProcess(PivoraHostProgram(), {Project.string(), Case.Mode, "-frames=1",
		                                                               "-machine=" + (Temp.Path() / "m").string()});
		EXPECT_EQ(Result.ExitCode, 0) << Case.Mode << "\n" << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "Startup CoreServicesProbeDefaultA")) << Case.Mode;
		// Comparing with bEditorModule checks both directions: the startup line must be there with
		// -editor and must be absent with -game.
		EXPECT_EQ(Contains(Result.Output, "Startup CoreServicesProbeEditor"), Case.bEditorModule) << Case.Mode;
		EXPECT_EQ(Contains(Result.Output, "LogInit: Editor mode"), Case.bEditorModule) << Case.Mode;
	}
}

TEST(EditorRunTest, AScriptEditsSavesSetsASettingAndDeletesAnAssetForTheNextProcess)
{
	FTempDirectory Temp;
	const FScriptProject Project(Temp.Path());
	// The undo steps leave Speed at 2.5: it is set to 9, undone, set to 2.5, undone again and
	// brought back by Redo before SaveMap writes it. The Crate and Rock edits come earlier and are
	// not reached by either Undo, since each one takes back only the Speed edit just before it.
	const FProcessResult Edit =
	    Project.RunScript("edit", "# The crate turns blue, the rock grows, the blueprint speeds up.\n"
	                              "Set Crate.Box ShapeColor {\"R\": 10, \"G\": 20, \"B\": 30, "
	                              "\"A\": 255}\n"
	                              "\n"
	                              "Set Rock.Sphere SphereRadius 33\n"
	                              "Set LevelBlueprint Speed 9\n"
	                              "Undo\n"
	                              "Set LevelBlueprint Speed 2.5\n"
	                              "Undo\n"
	                              "Redo\n"
	                              "SaveMap\n"
	                              "SetSetting /Script/Pivora.PivoraSettings SceneSelector Maps\n"
	                              "DeleteAsset /Game/Maps/Old\n"
	                              "Tick 2\n");
	ASSERT_EQ(Edit.ExitCode, 0) << Edit.Output;
	EXPECT_TRUE(Contains(Edit.Output, "LogEditorScript: Step 13: Tick 2")) << "lines are counted as written";
	EXPECT_TRUE(Contains(Edit.Output, "done: 11 steps")) << Edit.Output;
	EXPECT_FALSE(std::filesystem::exists(Project.ProjectDir() / "Content/Maps/Old.umap"));
	EXPECT_TRUE(Contains(ReadTextFile(Project.ProjectDir() / "Config/DefaultEngine.ini"), "SceneSelector=Maps"));

	// A second process has nothing of the first one's memory, so the values it prints must come
	// from the saved files.
	const FProcessResult Check = Project.RunScript("check", "Print LevelBlueprint\nPrint Crate.Box\nPrint Rock.Sphere\n"
	                                                        "Print /Script/Pivora.Default__PivoraSettings\n");
	ASSERT_EQ(Check.ExitCode, 0) << Check.Output;
	EXPECT_TRUE(Contains(Check.Output, "\"Speed\":2.5")) << Check.Output;
	// The printed order is B, G, R, A, unlike the R, G, B, A of the script; the values are still R
	// 10, G 20 and B 30.
	EXPECT_TRUE(Contains(Check.Output, "\"ShapeColor\":{\"B\":30,\"G\":20,\"R\":10,\"A\":255}")) << Check.Output;
	EXPECT_TRUE(Contains(Check.Output, "\"bUnlit\":true")) << "what the file set and no step changed stays";
	EXPECT_TRUE(Contains(Check.Output, "{\"SceneSelector\":\"Maps\"}")) << Check.Output;
	EXPECT_TRUE(Contains(Check.Output, "\"SphereRadius\":33")) << "the sub-level's edit is in its own file";

	// The saved map plays.
	const FProcessResult Game = RunProcess(PivoraHostProgram(), {Project.Project.ProjectFile().string(), "-game",
	                                                             "-frames=1", "-machine=" + Project.Machine()});
	EXPECT_EQ(Game.ExitCode, 0) << Game.Output;
	EXPECT_FALSE(Contains(Game.Output, "Failed to load map")) << Game.Output;
}

TEST(EditorRunTest, SavingAMapWithoutAChangeKeepsItsFileAsWritten)
{
	FTempDirectory Temp;
	const FScriptProject Project(Temp.Path());
	const std::filesystem::path Map = Project.ProjectDir() / "Content/Maps/Stage.umap";
	// The text is read before the host runs, so the comparison at the end is against the untouched
	// fixture copy.
	const std::string Written = ReadTextFile(Map);
	const FProcessResult Result = Project.RunScript("save", "Print Crate\nSaveMap\n");
	ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
	// Without this check an unchanged file could also mean that SaveMap never ran.
	EXPECT_TRUE(Contains(Result.Output, "Saved map /Game/Maps/Stage")) << Result.Output;
	EXPECT_EQ(ReadTextFile(Map), Written);
}

TEST(EditorRunTest, AFailingStepEndsTheRunWithCode1AndAnErrorNamingIt)
{
	struct FCase
	{
		// Line is the text expected directly after the script's path, beginning with the line
		// number and the step. Reason is null when Line already holds the whole expected text;
		// otherwise it is a further part that is looked for separately, so the wording between the
		// two stays open.
		const char* Script;
		const char* Line;
		const char* Reason;
	};
	// The first case fails on its second line after a step that works, which shows that the number
	// follows the script and is not fixed at 1.
	const FCase Cases[] = {
	    {"Print LevelBlueprint\nFrobnicate now\nPrint Crate\n", ":2: Frobnicate now: unknown step Frobnicate", nullptr},
	    {"Set Ghost Speed 1\n", ":1: Set Ghost Speed 1: the map has no actor Ghost", nullptr},
	    {"Set Crate.Lid bHidden true\n", ":1: Set Crate.Lid bHidden true: actor Crate has no component Lid", nullptr},
	    {"Set LevelBlueprint Pace 1\n", ":1: Set LevelBlueprint Pace 1: ", "has no property Pace"},
	    {"Set LevelBlueprint Speed \"fast\"\n", ":1: Set LevelBlueprint Speed \"fast\": ", "Speed"},
	    {"Undo\n", ":1: Undo: nothing to undo", nullptr},
	    {"DeleteAsset /Game/Maps/Stage\n", ":1: DeleteAsset /Game/Maps/Stage: /Game/Maps/Stage was not deleted",
	     nullptr},
	    {"SetSetting /Script/Engine.Actor Tags x\n",
	     ":1: SetSetting /Script/Engine.Actor Tags x: ", "not the section of a settings class"},
	    {"Tick zero\n", ":1: Tick zero: 'zero' is not a number of frames", nullptr},
	};
	for (const FCase& Case : Cases)
	{
		// A new project for each case keeps files left by one script from affecting the next.
		FTempDirectory Temp;
		const FScriptProject Project(Temp.Path());
		const FProcessResult Result = Project.RunScript("steps", Case.Script);
		// For the first case this gives the path of steps.txt followed by ":2: Frobnicate now:
		// unknown step Frobnicate".
		const std::string Expected =
		    "LogEditorScript: Error: Editor script " + (Project.ProjectDir() / "steps.txt").string() + Case.Line;
		EXPECT_EQ(Result.ExitCode, 1) << Case.Script << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, Expected)) << Expected << "\n" << Result.Output;
		if (Case.Reason)
		{
			EXPECT_TRUE(Contains(Result.Output, Case.Reason)) << Case.Reason << "\n" << Result.Output;
		}
		// This concerns the first case, whose third line, Print Crate, comes after the failing
		// second one.
		EXPECT_FALSE(Contains(Result.Output, "Step 3: Print Crate")) << "no step runs after a failed one";
	}
}

TEST(EditorRunTest, AScriptWithoutEditorIsABadCommandLine)
{
	FTempDirectory Temp;
	const FScriptProject Project(Temp.Path());
	// The script exists and holds a valid step, so the missing -editor is the only thing left to
	// object to.
	const std::string Script = Temp.WriteFile("save.txt", "SaveMap\n").string();
	const FProcessResult Result =
	    RunProcess(PivoraHostProgram(), {Project.Project.ProjectFile().string(), "-game", "-EditorScript=" + Script,
	                                     "-machine=" + Project.Machine()});
	// Code 2 marks a command line that was refused, as opposed to code 1 for a script that failed.
	EXPECT_EQ(Result.ExitCode, 2) << Result.Output;
	EXPECT_TRUE(Contains(Result.Output, "LogInit: Error: -EditorScript=" + Script + " needs -editor")) << Result.Output;
}

TEST(EditorRunTest, AScriptThatCannotBeReadEndsTheRunWithCode1)
{
	FTempDirectory Temp;
	const FScriptProject Project(Temp.Path());
	// Nothing creates this file. The error expected below has no line number after the path,
	// because no step was reached.
	const std::string Missing = (Temp.Path() / "missing.txt").string();
	const FProcessResult Result =
	    RunProcess(PivoraHostProgram(), {Project.Project.ProjectFile().string(), "-editor", "-EditorScript=" + Missing,
	                                     "-machine=" + Project.Machine()});
	EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
	EXPECT_TRUE(Contains(Result.Output, "LogEditorScript: Error: Editor script " + Missing + " cannot be read"))
	    << Result.Output;
}
