#include "EngineTestEnvironment.h"

#include "Containers/StringConv.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace EngineTest
{
	namespace
	{
		std::filesystem::path GProjectDir;
		UGameEngine* GTestEngine = nullptr;

		class FEngineEnvironment : public testing::Environment
		{
		public:
			void SetUp() override
			{
				std::string Template = (std::filesystem::temp_directory_path() / "EngineTests-XXXXXX").string();
				ASSERT_NE(mkdtemp(Template.data()), nullptr);
				GProjectDir = Template;
				std::filesystem::copy(std::filesystem::path(ENGINE_TEST_FIXTURES) / "Content", GProjectDir / "Content",
				                      std::filesystem::copy_options::recursive);
				WriteProjectFile(
				    "EngineTests.uproject",
				    "{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"4.26\",\n\t\"Modules\": []\n}\n");
				WriteProjectFile("Config/DefaultEngine.ini",
				                 "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Arena.Arena\n");

				FPaths::SetProjectFilePath(
				    FString(UTF8_TO_TCHAR((GProjectDir / "EngineTests.uproject").string().c_str())));
				FConfigCacheIni::InitializeConfigSystem();
				if (!FPackageName::MountPointExists(TEXT("/Game/")))
				{
					FPackageName::RegisterMountPoint(TEXT("/Game/"), FPaths::ProjectContentDir());
				}

				GTestEngine = NewObject<UGameEngine>(GetTransientPackage());
				GTestEngine->Init(nullptr);
			}

			void TearDown() override
			{
				if (GTestEngine)
				{
					GTestEngine->PreExit();
					GTestEngine = nullptr;
				}
				std::error_code Ignored;
				std::filesystem::remove_all(GProjectDir, Ignored);
			}
		};

		testing::Environment* const GEnvironment = testing::AddGlobalTestEnvironment(new FEngineEnvironment());
	} // namespace

	const std::filesystem::path& ProjectDir()
	{
		return GProjectDir;
	}

	void WriteProjectFile(const std::string& RelativePath, const std::string& Text)
	{
		const std::filesystem::path Path = GProjectDir / RelativePath;
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream(Path, std::ios::binary | std::ios::trunc) << Text;
	}

	UGameEngine& Engine()
	{
		return *GTestEngine;
	}

	FWorldContext& GameContext()
	{
		for (const FWorldContext& Context : GTestEngine->GetWorldContexts())
		{
			if (Context.WorldType == EWorldType::Game)
			{
				return const_cast<FWorldContext&>(Context);
			}
		}
		return GTestEngine->CreateNewWorldContext(EWorldType::Game);
	}

	UWorld* LoadMap(const FString& Map)
	{
		FString Error;
		const bool bLoaded = GTestEngine->LoadMap(GameContext(), Map, Error);
		EXPECT_TRUE(bLoaded) << ToUtf8(Error);
		return bLoaded ? GameContext().World() : nullptr;
	}

	void Tick(float DeltaSeconds)
	{
		GTestEngine->Tick(DeltaSeconds, false);
	}

	std::string ToUtf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}
} // namespace EngineTest

void PrintTo(const FString& Text, std::ostream* Stream)
{
	*Stream << '"' << EngineTest::ToUtf8(Text) << '"';
}
