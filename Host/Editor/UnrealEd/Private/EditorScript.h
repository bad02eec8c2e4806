// An editor script (-EditorScript=FILE): editor actions, one step a line, run one step a frame so that what the
// editor does at the start of a frame (a schema generation after a save) happens between steps. Blank lines and lines
// starting with # are skipped; the words of a step are separated by spaces, a word holding spaces is quoted. The steps
// are listed in Host/Programs/PivoraHost/README.md. After the last step the engine exits with code 0 at the next
// frame; a step that fails logs "Editor script FILE:LINE: STEP: reason" as an Error and exits with code 1.
#pragma once

#include "CoreMinimal.h"

class UEditorEngine;

class FEditorScript
{
public:
	/** Reads the file; a file that cannot be read fails the first step. */
	explicit FEditorScript(const FString& InFilename);

	/** Runs the next step, or ends the run when every step ran or one failed. */
	void Tick(UEditorEngine& Editor);

private:
	struct FStep
	{
		int32 Line = 0;
		FString Text;
		TArray<FString> Words;
		/** The text after the first Count words, as written. */
		FString Rest(int32 Count) const;
	};

	/** False with OutError when the step failed. */
	bool RunStep(UEditorEngine& Editor, const FStep& Step, FString& OutError);
	void Fail(const FStep* Step, const FString& Reason);

	FString Filename;
	TArray<FStep> Steps;
	FString ReadError;
	int32 NextStep = 0;
	int32 FramesToWait = 0;
	bool bFinished = false;
};
