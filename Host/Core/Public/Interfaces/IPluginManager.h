// Stands in for the engine's plugin manager: finds plugins, decides which are enabled, loads their modules by phase.
// Engine plugins (under Host/) need the project to enable them; project plugins are on unless disabled.
#pragma once

#include "CoreMinimal.h"
#include "Projects/ModuleDescriptor.h"
#include "Projects/PluginDescriptor.h"

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogPluginManager, Log, All);

enum class EPluginType
{
	Engine,
	Enterprise,
	Project,
	External,
	Mod,
};

enum class EPluginLoadedFrom
{
	Engine,
	Project,
};

class IPlugin : public TSharedFromThis<IPlugin>
{
public:
	virtual ~IPlugin() {}

	// The plugin's name: its descriptor's file name without extension.
	virtual const FString& GetName() const = 0;
	virtual const FString& GetFriendlyName() const = 0;
	virtual const FString& GetDescriptorFileName() const = 0;
	// The folder of the descriptor (absolute, no trailing slash).
	virtual FString GetBaseDir() const = 0;
	virtual FString GetContentDir() const = 0;
	// "/<Name>/", where the plugin's content is mounted.
	virtual FString GetMountedAssetPath() const = 0;
	virtual EPluginType GetType() const = 0;
	virtual EPluginLoadedFrom GetLoadedFrom() const = 0;
	virtual bool IsEnabled() const = 0;
	virtual bool CanContainContent() const = 0;
	virtual const FPluginDescriptor& GetDescriptor() const = 0;
};

// Where a plugin's content appears to the package system.
struct FPluginContentMount
{
	// "/<PluginName>/"
	FString RootPath;
	// The plugin's Content folder (absolute, with a trailing slash).
	FString ContentPath;
};

class IPluginManager
{
public:
	virtual ~IPluginManager() {}

	// Finds every plugin again for the current project (FPaths::GetProjectFilePath) and decides which
	// are enabled. A malformed descriptor is a fatal error naming the file and the reason.
	virtual void RefreshPluginsList() = 0;

	// Loads, in discovery order, the modules of the enabled plugins whose loading phase is LoadingPhase
	// (Editor modules only in the editor). False when an enabled plugin is missing or a module failed to load.
	virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) = 0;

	// The plugin of that name (case-insensitive), enabled or not; null when there is none.
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() = 0;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const = 0;
	virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() = 0;

	// The content mount points of the enabled plugins that can contain content, in discovery order.
	virtual TArray<FPluginContentMount> GetContentMountList() const = 0;

	// The plugin manager; the plugins are found on first use.
	static CORE_API IPluginManager& Get();
};
