// The editor script's steps.

#include "EditorScript.h"

#include "Editor.h"
#include "Editor/TransBuffer.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "GameFramework/Actor.h"
#include "HAL/PlatformMisc.h"
#include "Misc/FileHelper.h"
#include "Misc/Parse.h"
#include "ObjectTools.h"
#include "ScopedTransaction.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Components/ActorComponent.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/PropertyJson.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UnrealType.h"

// Turns a text file into steps at construction and runs at most one of them per Tick. RunStep
// picks the action from the first word, ignoring case, and resolves objects and properties by name
// through the helpers here. A failing helper leaves its reason in OutError, which travels back up
// to Tick and on to Fail for logging and exit. Both Set and SetSetting change values through
// EditProperty, so their edits are made inside a transaction. Once bFinished is set, by success or
// failure, Tick does nothing more.
DEFINE_LOG_CATEGORY_STATIC(LogEditorScript, Log, All);

namespace
{
	/** "Actor", "Actor.Component", "LevelBlueprint" (the persistent level's script actor) in the edited world, or an
	 * object path ("/Game/Maps/Arena.Arena"), loaded when needed; a class path ("/Script/Pivora.PivoraSettings")
	 * names the class's default object. */
	UObject* FindScriptObject(UEditorEngine& Editor, const FString& Name, FString& OutError)
	{
		if (Name.StartsWith(TEXT("/")))
		{
			// A class stands for its default object, whose values are the settings of a settings class.
			FString ClassPath = Name.Replace(TEXT(".Default__"), TEXT("."));
			// "/Script/Module.Default__Class" has become "/Script/Module.Class" here, so both
			// spellings lead to the default object. The class must already be in memory, as
			// FindObject does not load.
			if (UClass* Class = FindObject<UClass>(nullptr, *ClassPath))
			{
				return Class->GetDefaultObject();
			}
			// Memory is searched before disk, so an object that is already loaded is returned with
			// its unsaved edits.
			UObject* Object = StaticFindObject(UObject::StaticClass(), nullptr, *Name);
			if (!Object)
			{
				Object = FSoftObjectPath(Name).TryLoad();
			}
			if (!Object)
			{
				OutError = FString::Printf(TEXT("no object %s"), *Name);
			}
			return Object;
		}
		UWorld* World = Editor.GetEditorWorld();
		if (!World)
		{
			OutError = TEXT("no map is open");
			return nullptr;
		}
		if (Name.Equals(TEXT("LevelBlueprint"), ESearchCase::IgnoreCase))
		{
			UObject* Script = World->PersistentLevel ? World->PersistentLevel->GetLevelScriptActor() : nullptr;
			if (!Script)
			{
				OutError = TEXT("the map has no level blueprint");
			}
			return Script;
		}
		// Split leaves its outputs untouched when there is no dot, hence the preset. "Door.Mesh"
		// gives "Door" and "Mesh", while "Door" keeps the whole name and an empty ComponentName,
		// which selects the actor itself.
		FString ActorName = Name;
		FString ComponentName;
		Name.Split(TEXT("."), &ActorName, &ComponentName);
		// The first actor with a matching name decides the result: if it lacks the component, the
		// search ends with an error and does not go on to a namesake in a later level.
		for (ULevel* Level : World->GetLevels())
		{
			// A null level is replaced by an empty array, so the loop simply passes over it.
			for (AActor* Actor : Level ? Level->Actors : TArray<AActor*>())
			{
				if (!Actor || !Actor->GetName().Equals(ActorName, ESearchCase::IgnoreCase))
				{
					continue;
				}
				if (ComponentName.IsEmpty())
				{
					return Actor;
				}
				for (UActorComponent* Component : Actor->GetComponents())
				{
					if (Component && Component->GetName().Equals(ComponentName, ESearchCase::IgnoreCase))
					{
						return Component;
					}
				}
				OutError = FString::Printf(TEXT("actor %s has no component %s"), *ActorName, *ComponentName);
				return nullptr;
			}
		}
		OutError = FString::Printf(TEXT("the map has no actor %s"), *ActorName);
		return nullptr;
	}

	FProperty* FindScriptProperty(UObject* Object, const FString& Name, FString& OutError)
	{
		// The iterator also walks the parent classes, so inherited properties can be named as
		// well.
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			if (It->GetName().Equals(Name, ESearchCase::IgnoreCase))
			{
				return *It;
			}
		}
		OutError = FString::Printf(TEXT("%s has no property %s"), *Object->GetClass()->GetName(), *Name);
		return nullptr;
	}

	/** A value as JSON; text that is no JSON value is taken as a string. */
	TSharedPtr<FJsonValue> ParseValue(const FString& Text)
	{
		TSharedPtr<FJsonObject> Wrapper;
		// The text is wrapped in an object so that the reader accepts a bare value. 5 becomes
		// {"v":5} and yields a number; Door becomes {"v":Door}, which does not parse, and falls
		// through to the string "Door".
		if (FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(TEXT("{\"v\":")) + Text + TEXT("}")),
		                                 Wrapper) &&
		    Wrapper.IsValid() && Wrapper->HasField(TEXT("v")))
		{
			return Wrapper->TryGetField(TEXT("v"));
		}
		return MakeShared<FJsonValueString>(Text);
	}

	/** Sets the property as a details panel does: in a transaction, with the object modified first and the change
	 * posted after. */
	bool EditProperty(UObject* Object, FProperty* Property, const TSharedPtr<FJsonValue>& Value, FString& OutError)
	{
		// The transaction must be open before PreEditChange, because the modify hook records the
		// old value only while GUndo is set. It ends when the function is left, on the failure
		// path too.
		FScopedTransaction Transaction(
		    TEXT("EditorScript"), FText::FromString(FString::Printf(TEXT("Set %s"), *Property->GetName())), Object);
		Object->PreEditChange(Property);
		if (!HostPropertyJson::ImportValue(Property, Value, Property->ContainerPtrToValuePtr<void>(Object), Object,
		                                   OutError))
		{
			return false;
		}
		FPropertyChangedEvent Event(Property, EPropertyChangeType::ValueSet);
		Object->PostEditChangeProperty(Event);
		return true;
	}

	FString Describe(const UObject* Object)
	{
		FString Text;
		// Condensed printing keeps the whole object on one log line.
		FJsonSerializer::Serialize(HostPropertyJson::ExportStruct(Object->GetClass(), Object, nullptr, CPF_Transient),
		                           TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
		return Text;
	}
} // namespace

FString FEditorScript::FStep::Rest(int32 Count) const
{
	// Text is split again with the same tokeniser and settings as in the constructor, so Count
	// means the same words as in Words. For Set Door Tags ["a", "b"], Rest(3) returns ["a", "b"]
	// with its quotes and spacing, which the separate words would have lost.
	const TCHAR* Stream = *Text;
	FString Word;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FParse::Token(Stream, Word, false);
	}
	return FString(Stream).TrimStartAndEnd();
}

FEditorScript::FEditorScript(const FString& InFilename) : Filename(InFilename)
{
	TArray<FString> Lines;
	if (!FFileHelper::LoadFileToStringArray(Lines, *Filename))
	{
		// A constructor cannot report failure to the engine, so the message is kept and the first
		// Tick passes it to Fail.
		ReadError = FString::Printf(TEXT("Editor script %s cannot be read"), *Filename);
		return;
	}
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		FStep Step;
		// Counted from 1 and including skipped lines, so that messages point at the real line of
		// the file.
		Step.Line = Index + 1;
		Step.Text = Lines[Index].TrimStartAndEnd();
		if (Step.Text.IsEmpty() || Step.Text.StartsWith(TEXT("#")))
		{
			continue;
		}
		const TCHAR* Stream = *Step.Text;
		FString Word;
		while (FParse::Token(Stream, Word, false))
		{
			Step.Words.Add(Word);
		}
		Steps.Add(Step);
	}
}

void FEditorScript::Fail(const FStep* Step, const FString& Reason)
{
	if (Step)
	{
		UE_LOG(LogEditorScript, Error, TEXT("Editor script %s:%d: %s: %s"), *Filename, Step->Line, *Step->Text,
		       *Reason);
	}
	else
	{
		UE_LOG(LogEditorScript, Error, TEXT("%s"), *Reason);
	}
	// Exit is only requested here, and the engine may tick again before it happens; the flag keeps
	// further steps from running.
	bFinished = true;
	FPlatformMisc::RequestExitWithStatus(false, 1);
	RequestEngineExit(TEXT("Editor script failed"));
}

void FEditorScript::Tick(UEditorEngine& Editor)
{
	if (bFinished)
	{
		return;
	}
	// This test has to precede the end-of-script test: an unreadable file has no steps and would
	// otherwise be reported as done.
	if (!ReadError.IsEmpty())
	{
		Fail(nullptr, ReadError);
		return;
	}
	if (FramesToWait > 0)
	{
		--FramesToWait;
		return;
	}
	// The end is noticed one Tick after the last step, or later if that step asked for a wait, so
	// the editor still gets a frame to react to it.
	if (NextStep >= Steps.Num())
	{
		UE_LOG(LogEditorScript, Log, TEXT("Editor script %s done: %d steps"), *Filename, Steps.Num());
		bFinished = true;
		RequestEngineExit(TEXT("Editor script done"));
		return;
	}
	// The reference stays valid during the step because Steps is filled only by the constructor.
	const FStep& Step = Steps[NextStep++];
	UE_LOG(LogEditorScript, Log, TEXT("Step %d: %s"), Step.Line, *Step.Text);
	FString Error;
	if (!RunStep(Editor, Step, Error))
	{
		Fail(&Step, Error);
	}
}

bool FEditorScript::RunStep(UEditorEngine& Editor, const FStep& Step, FString& OutError)
{
	// Words[0] is read below, and the constructor filters lines by their text, not by their number
	// of words.
	if (Step.Words.IsEmpty())
	{
		OutError = TEXT("no step on this line");
		return false;
	}
	const FString& Action = Step.Words[0];
	const int32 Arguments = Step.Words.Num() - 1;
	auto Expect = [&](int32 Min, int32 Max, const TCHAR* Usage)
	{
		if (Arguments < Min || Arguments > Max)
		{
			OutError = FString::Printf(TEXT("usage: %s"), Usage);
			return false;
		}
		return true;
	};

	if (Action.Equals(TEXT("OpenMap"), ESearchCase::IgnoreCase))
	{
		if (!Expect(1, 1, TEXT("OpenMap /Game/Maps/Map")))
		{
			return false;
		}
		if (!Editor.OpenMap(Step.Words[1]))
		{
			OutError = FString::Printf(TEXT("map %s cannot be loaded"), *Step.Words[1]);
			return false;
		}
		return true;
	}
	if (Action.Equals(TEXT("Set"), ESearchCase::IgnoreCase))
	{
		// There is no upper limit, since an unquoted value may hold spaces: Set Door Label Front
		// door has four arguments, and Rest(3) joins the value again as "Front door".
		if (Arguments < 3)
		{
			OutError = TEXT("usage: Set Object Property Value");
			return false;
		}
		UObject* Object = FindScriptObject(Editor, Step.Words[1], OutError);
		// Each lookup runs only if the one before it succeeded, so OutError keeps the first
		// reason.
		FProperty* Property = Object ? FindScriptProperty(Object, Step.Words[2], OutError) : nullptr;
		return Property && EditProperty(Object, Property, ParseValue(Step.Rest(3)), OutError);
	}
	if (Action.Equals(TEXT("SetSetting"), ESearchCase::IgnoreCase))
	{
		if (Arguments < 3)
		{
			OutError = TEXT("usage: SetSetting /Script/Module.Class Key Value");
			return false;
		}
		UClass* Class = FindObject<UClass>(nullptr, *Step.Words[1]);
		if (!Class || !Class->HasAnyClassFlags(CLASS_Config))
		{
			OutError = FString::Printf(TEXT("%s is not the section of a settings class"), *Step.Words[1]);
			return false;
		}
		UObject* Settings = Class->GetDefaultObject();
		FProperty* Property = FindScriptProperty(Settings, Step.Words[2], OutError);
		if (!Property)
		{
			return false;
		}
		// Only config properties are written to the config file, so another property would change
		// in memory and never be stored.
		if (!Property->HasAnyPropertyFlags(CPF_Config))
		{
			OutError = FString::Printf(TEXT("%s is not a config property"), *Property->GetName());
			return false;
		}
		// A settings page edits the class default object, which is recorded for undo like any edited object.
		Settings->SetFlags(RF_Transactional);
		if (!EditProperty(Settings, Property, ParseValue(Step.Rest(3)), OutError))
		{
			return false;
		}
		// Reached only after a successful import, so a rejected value does not touch the config
		// file.
		Settings->UpdateDefaultConfigFile();
		return true;
	}
	if (Action.Equals(TEXT("SaveMap"), ESearchCase::IgnoreCase))
	{
		if (!Expect(0, 1, TEXT("SaveMap [/Game/Maps/Map]")))
		{
			return false;
		}
		UWorld* World = Editor.GetEditorWorld();
		// SaveMap returns false for a null world, which protects the use of World in the loop
		// below. With a path argument only the map itself is written, and the sub-levels are left
		// alone.
		if (!FEditorFileUtils::SaveMap(World, Arguments == 1 ? Step.Words[1] : FString()))
		{
			OutError = TEXT("the map was not saved");
			return false;
		}
		// Edits of a sub-level's actors are that sub-level's: it is saved to its own file when it changed.
		for (ULevel* Level : Arguments == 0 ? World->GetLevels() : TArray<ULevel*>())
		{
			// The persistent level was written by SaveMap above, and a clean sub-level is not
			// rewritten. SaveLevel comes last in the condition, so it is called only for levels
			// that passed the other tests.
			if (Level && Level != World->PersistentLevel && Level->GetOutermost()->IsDirty() &&
			    !FEditorFileUtils::SaveLevel(Level))
			{
				OutError = FString::Printf(TEXT("the sub-level %s was not saved"), *Level->GetOutermost()->GetName());
				return false;
			}
		}
		return true;
	}
	if (Action.Equals(TEXT("DeleteAsset"), ESearchCase::IgnoreCase))
	{
		if (!Expect(1, 1, TEXT("DeleteAsset /Game/Path/Asset")))
		{
			return false;
		}
		// Loading first lets a script delete an asset that nothing has used yet.
		UObject* Asset = FSoftObjectPath(Step.Words[1]).TryLoad();
		if (!Asset)
		{
			OutError = FString::Printf(TEXT("no asset %s"), *Step.Words[1]);
			return false;
		}
		// One object is passed in, so any count but 1 means it was refused; the reason is in the
		// log of ObjectTools.
		if (ObjectTools::ForceDeleteObjects({Asset}, false) != 1)
		{
			OutError = FString::Printf(TEXT("%s was not deleted"), *Step.Words[1]);
			return false;
		}
		return true;
	}
	if (Action.Equals(TEXT("Undo"), ESearchCase::IgnoreCase) || Action.Equals(TEXT("Redo"), ESearchCase::IgnoreCase))
	{
		const bool bUndo = Action.Equals(TEXT("Undo"), ESearchCase::IgnoreCase);
		if (!Expect(0, 0, bUndo ? TEXT("Undo") : TEXT("Redo")))
		{
			return false;
		}
		if (!(bUndo ? Editor.UndoTransaction() : Editor.RedoTransaction()))
		{
			OutError = bUndo ? TEXT("nothing to undo") : TEXT("nothing to redo");
			return false;
		}
		return true;
	}
	if (Action.Equals(TEXT("Print"), ESearchCase::IgnoreCase))
	{
		if (!Expect(1, 1, TEXT("Print Object")))
		{
			return false;
		}
		UObject* Object = FindScriptObject(Editor, Step.Words[1], OutError);
		if (!Object)
		{
			return false;
		}
		UE_LOG(LogEditorScript, Display, TEXT("%s (%s): %s"), *Object->GetPathName(), *Object->GetClass()->GetName(),
		       *Describe(Object));
		return true;
	}
	if (Action.Equals(TEXT("Tick"), ESearchCase::IgnoreCase))
	{
		if (!Expect(0, 1, TEXT("Tick [Frames]")))
		{
			return false;
		}
		int32 Frames = 1;
		// Frames is assigned inside the condition, after the word has proved numeric. "0" and "-2"
		// are numeric but fail the range test, and without an argument the default of 1 stands.
		if (Arguments == 1 && (!Step.Words[1].IsNumeric() || (Frames = FCString::Atoi(*Step.Words[1])) < 1))
		{
			OutError = FString::Printf(TEXT("'%s' is not a number of frames (1 or more)"), *Step.Words[1]);
			return false;
		}
		// This frame is the first one waited.
		FramesToWait = Frames - 1;
		// Tick 3 leaves FramesToWait at 2: the next two calls only count down, and the following
		// step runs in the third.
		return true;
	}
	OutError = FString::Printf(TEXT("unknown step %s (OpenMap, Set, SetSetting, SaveMap, DeleteAsset, Undo, Redo, "
	                                "Print, Tick)"),
	                           *Action);
	return false;
}
