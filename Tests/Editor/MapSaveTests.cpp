// The edited world and saving it: the editor world context holds the default map without playing it, a save writes
// the level file with the edits and raises PostSaveWorld once with its arguments, and a failed write says so.

#include "EditorTestEnvironment.h"

#include "Components/BoxComponent.h"
#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "GameFramework/Actor.h"
#include "Misc/PackageName.h"
#include "UObject/Package.h"
#include "ScopedTransaction.h"
#include "UObject/UnrealType.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace EditorTest;

namespace
{
	struct FSaveRecord
	{
		uint32 SaveFlags;
		UWorld* World;
		bool bSuccess;
	};

	/** Every PostSaveWorld while it lives. */
	class FPostSaveWorldSpy
	{
	public:
		FPostSaveWorldSpy()
		{
			Handle = FEditorDelegates::PostSaveWorld.AddLambda(
			    [this](uint32 Flags, UWorld* World, bool bSuccess) {
				    Records.Add({Flags, World, bSuccess});
			    });
		}
		~FPostSaveWorldSpy() { FEditorDelegates::PostSaveWorld.Remove(Handle); }

		TArray<FSaveRecord> Records;

	private:
		FDelegateHandle Handle;
	};

	AActor* FindActor(UWorld* World, const TCHAR* Name)
	{
		for (AActor* Actor : World->PersistentLevel->Actors)
		{
			if (Actor && Actor->GetName() == Name)
			{
				return Actor;
			}
		}
		return nullptr;
	}

	/** Sets a property as a details panel does. */
	template <typename T> void EditValue(UObject* Object, const TCHAR* PropertyName, const T& Value)
	{
		FProperty* Property = Object->GetClass()->FindPropertyByName(PropertyName);
		ASSERT_NE(Property, nullptr) << ToUtf8(PropertyName);
		FScopedTransaction Transaction(FText::FromString(TEXT("Edit")));
		Object->PreEditChange(Property);
		if constexpr (std::is_same_v<T, bool>)
		{
			CastFieldChecked<FBoolProperty>(Property)->SetPropertyValue(Property->ContainerPtrToValuePtr<void>(Object),
			                                                            Value);
		}
		else
		{
			*Property->ContainerPtrToValuePtr<T>(Object) = Value;
		}
		FPropertyChangedEvent Event(Property, EPropertyChangeType::ValueSet);
		Object->PostEditChangeProperty(Event);
	}

	std::string ReadProjectFile(const std::string& Relative)
	{
		return PivoraTest::ReadTextFile(ProjectDir() / Relative);
	}
} // namespace

TEST(EditorWorldTest, TheEditorContextHoldsTheDefaultMapWithoutPlayingIt)
{
	ASSERT_EQ(GEditor, &Editor());
	EXPECT_TRUE(GIsEditor);
	EXPECT_EQ(GEngine, &Editor());
	UWorld* World = Editor().GetEditorWorldContext().World();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(Editor().GetEditorWorldContext().WorldType, EWorldType::Editor);
	EXPECT_EQ(World->GetOutermost()->GetName(), TEXT("/Game/Maps/Stage"));
	EXPECT_FALSE(World->HasBegunPlay());
	EXPECT_NE(FindActor(World, TEXT("Crate")), nullptr);
	// Sub-levels are loaded for editing even when the map does not load them at start.
	ASSERT_EQ(World->GetStreamingLevels().Num(), 1);
	ASSERT_TRUE(World->GetStreamingLevels()[0]->IsLevelLoaded());
	EXPECT_EQ(World->GetLevels().Num(), 2);
}

TEST(EditorWorldTest, SavingTheMapWritesItsEditsAndRaisesPostSaveWorldOnce)
{
	UWorld* World = Editor().GetEditorWorld();
	ASSERT_NE(World, nullptr);
	ALevelScriptActor* Script = World->PersistentLevel->GetLevelScriptActor();
	ASSERT_NE(Script, nullptr);
	UBoxComponent* Box = FindActor(World, TEXT("Crate"))->FindComponentByClass<UBoxComponent>();
	ASSERT_NE(Box, nullptr);
	EditValue(Script, TEXT("Speed"), 4.25f);
	EditValue(Box, TEXT("ShapeColor"), FColor(1, 2, 3, 255));
	// Back to the class default: the file's own value must give way.
	EditValue(Box, TEXT("bUnlit"), false);

	FPostSaveWorldSpy Spy;
	ASSERT_TRUE(FEditorFileUtils::SaveMap(World));
	ASSERT_EQ(Spy.Records.Num(), 1);
	EXPECT_EQ(Spy.Records[0].World, World);
	EXPECT_TRUE(Spy.Records[0].bSuccess);
	EXPECT_EQ(Spy.Records[0].SaveFlags, uint32(SAVE_None));
	EXPECT_FALSE(World->GetOutermost()->IsDirty());

	// The file keeps what the person wrote and holds the edits (EditorRunTests loads it in a new process).
	const std::string Saved = ReadProjectFile("Content/Maps/Stage.umap");
	EXPECT_NE(Saved.find("\"default\": 4.25"), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("\"subLevels\""), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("\"name\": \"Box\""), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("\"fieldOfView\": 70"), std::string::npos) << Saved;
	EXPECT_NE(Saved.find("\"bUnlit\": false"), std::string::npos) << Saved;
	EXPECT_EQ(Saved.find("\"bUnlit\": true"), std::string::npos) << Saved;
}

TEST(EditorWorldTest, AFailedWriteRaisesPostSaveWorldWithFailure)
{
	UWorld* World = Editor().GetEditorWorld();
	ASSERT_NE(World, nullptr);
	// A file where the save needs a folder.
	PivoraTest::WriteTextFile(ProjectDir() / "Content/Blocked", "not a folder");
	FPostSaveWorldSpy Spy;
	EXPECT_FALSE(FEditorFileUtils::SaveMap(World, TEXT("/Game/Blocked/Stage")));
	ASSERT_EQ(Spy.Records.Num(), 1);
	EXPECT_EQ(Spy.Records[0].World, World);
	EXPECT_FALSE(Spy.Records[0].bSuccess);
	EXPECT_FALSE(FPackageName::DoesPackageExist(TEXT("/Game/Blocked/Stage")));
}

TEST(EditorWorldTest, AnActorRemovedSinceTheLoadLeavesTheOthersEditsInTheirOwnEntries)
{
	UWorld* World = Editor().GetEditorWorld();
	ASSERT_NE(World, nullptr);
	AActor* Camera = FindActor(World, TEXT("Cam"));
	ASSERT_NE(Camera, nullptr);
	ASSERT_TRUE(Camera->Destroy());
	EditValue(FindActor(World, TEXT("Crate"))->FindComponentByClass<UBoxComponent>(), TEXT("ShapeColor"),
	          FColor(7, 8, 9, 255));
	ASSERT_TRUE(FEditorFileUtils::SaveMap(World));

	// The camera's entry stays as written and the crate's edit lands in the crate's entry.
	const std::string Saved = ReadProjectFile("Content/Maps/Stage.umap");
	const std::size_t CameraEntry = Saved.find("\"name\": \"Cam\"");
	const std::size_t CrateEntry = Saved.find("\"name\": \"Crate\"");
	const std::size_t Edit = Saved.find("\"R\": 7");
	ASSERT_NE(CameraEntry, std::string::npos) << Saved;
	ASSERT_NE(Edit, std::string::npos) << Saved;
	EXPECT_GT(Edit, CrateEntry) << Saved;

	// The next tests edit the whole map again.
	ASSERT_TRUE(Editor().OpenMap(TEXT("/Game/Maps/Stage")));
	EXPECT_NE(FindActor(Editor().GetEditorWorld(), TEXT("Cam")), nullptr);
}
