#include "TestSupport/ProjectFolder.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "TestSupport/EngineText.h"

namespace PivoraTest
{
	void UseProjectFolder(const std::filesystem::path& ProjectFile)
	{
		FPaths::SetProjectFilePath(EnginePath(ProjectFile));
		FConfigCacheIni::InitializeConfigSystem();
		if (!FPackageName::MountPointExists(TEXT("/Game/")))
		{
			FPackageName::RegisterMountPoint(TEXT("/Game/"), FPaths::ProjectContentDir());
		}
	}
} // namespace PivoraTest
