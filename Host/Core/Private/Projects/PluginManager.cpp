/*
 * Finds plugin descriptors in the engine, project and additional folders, works out which plugins
 * are enabled, and loads their modules phase by phase. Discovery runs on the first query or on an
 * explicit refresh and rebuilds the whole list. Enabling starts from the project's choices and
 * follows references between plugins until nothing new turns up. The list and its flags are
 * guarded by one recursive mutex, which is released by the loading method before modules start.
 */
#include "Interfaces/IPluginManager.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Projects/ProjectDescriptor.h"

#include <mutex>
#include <vector>

DEFINE_LOG_CATEGORY(LogPluginManager);

namespace
{
	// One discovered plugin. Its name is the descriptor file's base name, not a field in the JSON,
	// and that name is what references are matched against.
	class FPlugin final : public IPlugin
	{
	public:
		FPlugin(const FString& InFileName, const FPluginDescriptor& InDescriptor, EPluginType InType)
		    : Name(FPaths::GetBaseFilename(InFileName)), FileName(InFileName), Descriptor(InDescriptor), Type(InType)
		{
		}

		virtual const FString& GetName() const override { return Name; }
		virtual const FString& GetFriendlyName() const override
		{
			// Returning a reference is possible because both choices are members of this object.
			return Descriptor.FriendlyName.IsEmpty() ? Name : Descriptor.FriendlyName;
		}
		virtual const FString& GetDescriptorFileName() const override { return FileName; }
		virtual FString GetBaseDir() const override { return FPaths::GetPath(FileName); }
		virtual FString GetContentDir() const override { return GetBaseDir() / TEXT("Content"); }
		// A plugin named Foo is mounted at "/Foo/".
		virtual FString GetMountedAssetPath() const override { return FString(TEXT("/")) + Name + TEXT("/"); }
		virtual EPluginType GetType() const override { return Type; }
		virtual EPluginLoadedFrom GetLoadedFrom() const override
		{
			// External plugins, from the project's additional directories, count as loaded from
			// the project.
			return Type == EPluginType::Engine ? EPluginLoadedFrom::Engine : EPluginLoadedFrom::Project;
		}
		virtual bool IsEnabled() const override { return bEnabled; }
		virtual bool CanContainContent() const override { return Descriptor.bCanContainContent; }
		virtual const FPluginDescriptor& GetDescriptor() const override { return Descriptor; }

		FString Name;
		FString FileName;
		FPluginDescriptor Descriptor;
		EPluginType Type;
		// Written by ConfigureEnabledPlugins; until then a discovered plugin is off.
		bool bEnabled = false;
	};

	class FPluginManager final : public IPluginManager
	{
	public:
		// Drops the old list and builds new plugin objects. Callers still holding references to
		// old ones keep them alive, but those objects no longer follow the manager's state.
		virtual void RefreshPluginsList() override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			bDiscovered = true;
			bConfigurationValid = true;
			Plugins.clear();
			// The engine folder must be read first, because ReadPlugin lets a project plugin
			// replace an engine plugin only when the engine one is already listed.
			ReadPluginsInDirectory(FPaths::EnginePluginsDir(), EPluginType::Engine);

			FProjectDescriptor Project;
			const FString ProjectFile = FPaths::GetProjectFilePath();
			// Without a project file only the engine folder is searched, and the descriptor passed
			// on below is a default one.
			if (!ProjectFile.IsEmpty())
			{
				FText FailReason;
				if (!Project.Load(ProjectFile, FailReason))
				{
					UE_LOG(LogPluginManager, Fatal, TEXT("Project descriptor %s could not be read: %s"), *ProjectFile,
					       *FailReason.ToString());
					return;
				}
				ReadPluginsInDirectory(FPaths::ProjectPluginsDir(), EPluginType::Project);
				for (const FString& Directory : Project.GetAdditionalPluginDirectories())
				{
					ReadPluginsInDirectory(Directory, EPluginType::External);
				}
			}
			ConfigureEnabledPlugins(Project, ProjectFile);
		}

		virtual bool LoadModulesForEnabledPlugins(const ELoadingPhase::Type LoadingPhase) override
		{
			// The enabled plugins are copied under the lock and loaded after it is released, so
			// starting a module does not block other threads' queries. The shared references keep
			// the plugins alive if a refresh happens meanwhile.
			std::vector<TSharedRef<FPlugin>> Enabled;
			bool bSuccess = true;
			{
				std::lock_guard<std::recursive_mutex> Lock(Mutex);
				EnsureDiscovered();
				// A missing required plugin makes every phase report failure, though the modules
				// of the plugins that were found are still loaded.
				bSuccess = bConfigurationValid;
				for (const TSharedRef<FPlugin>& Plugin : Plugins)
				{
					if (Plugin->bEnabled)
					{
						Enabled.push_back(Plugin);
					}
				}
			}
			for (const TSharedRef<FPlugin>& Plugin : Enabled)
			{
				for (const FModuleDescriptor& Module : Plugin->Descriptor.Modules)
				{
					// Modules of other phases are left for their own call; those not meant for
					// this configuration are skipped without counting as failures.
					if (Module.LoadingPhase != LoadingPhase || !Module.IsLoadedInCurrentConfiguration())
					{
						continue;
					}
					if (!FModuleManager::Get().LoadModule(Module.Name))
					{
						UE_LOG(LogPluginManager, Error,
						       TEXT("Plugin '%s' failed to load because module '%s' could not be loaded."),
						       *Plugin->Name, *Module.Name.ToString());
						// One failed module does not stop the rest, so a single pass logs every
						// failure of the phase.
						bSuccess = false;
					}
				}
			}
			return bSuccess;
		}

		// Searches all discovered plugins, enabled or not; an unknown name gives a null pointer.
		virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			EnsureDiscovered();
			FPlugin* Found = Find(Name);
			return Found ? TSharedPtr<IPlugin>(Found->AsShared()) : TSharedPtr<IPlugin>();
		}

		virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			EnsureDiscovered();
			return Collect([](const FPlugin& Plugin) { return Plugin.bEnabled; });
		}

		virtual TArray<TSharedRef<IPlugin>> GetEnabledPluginsWithContent() const override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			// Discovery is deferred and changes members, which this const method cannot do
			// directly. The cast is valid because the one instance is not a const object.
			const_cast<FPluginManager*>(this)->EnsureDiscovered();
			return Collect([](const FPlugin& Plugin) { return Plugin.bEnabled && Plugin.CanContainContent(); });
		}

		virtual TArray<TSharedRef<IPlugin>> GetDiscoveredPlugins() override
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			EnsureDiscovered();
			return Collect([](const FPlugin&) { return true; });
		}

		virtual TArray<FPluginContentMount> GetContentMountList() const override
		{
			TArray<FPluginContentMount> Mounts;
			for (const TSharedRef<IPlugin>& Plugin : GetEnabledPluginsWithContent())
			{
				// For a plugin Foo in /P/Foo this pairs "/Foo/" with "/P/Foo/Content/"; both sides
				// end in a slash.
				Mounts.Add(FPluginContentMount{Plugin->GetMountedAssetPath(), Plugin->GetContentDir() + TEXT("/")});
			}
			return Mounts;
		}

	private:
		// Callers already hold Mutex and RefreshPluginsList takes it again, which needs the mutex
		// to be recursive.
		void EnsureDiscovered()
		{
			if (!bDiscovered)
			{
				RefreshPluginsList();
			}
		}

		// Callers hold Mutex. The raw pointer is good only while the list is not rebuilt.
		FPlugin* Find(const FString& Name) const
		{
			for (const TSharedRef<FPlugin>& Plugin : Plugins)
			{
				if (Plugin->Name == Name)
				{
					return &Plugin.Get();
				}
			}
			return nullptr;
		}

		// Callers hold Mutex. The result is a separate array in list order, usable after the lock
		// is gone.
		template <typename PredicateType> TArray<TSharedRef<IPlugin>> Collect(PredicateType Predicate) const
		{
			TArray<TSharedRef<IPlugin>> Result;
			for (const TSharedRef<FPlugin>& Plugin : Plugins)
			{
				if (Predicate(*Plugin))
				{
					Result.Add(Plugin);
				}
			}
			return Result;
		}

		// Adds the plugins of a folder tree. A folder holding a .uplugin file is a plugin's folder and is not searched
		// further.
		void ReadPluginsInDirectory(const FString& Directory, EPluginType Type)
		{
			FString Folder = Directory;
			FPaths::NormalizeDirectoryName(Folder);
			// A folder that does not exist is simply empty, so a project without plugins needs no
			// special case.
			if (!FPaths::DirectoryExists(Folder))
			{
				return;
			}
			TArray<FString> Descriptors;
			IFileManager::Get().FindFiles(Descriptors, *(Folder / TEXT("*.uplugin")), true, false);
			if (Descriptors.Num() > 0)
			{
				for (const FString& Descriptor : Descriptors)
				{
					ReadPlugin(Folder / Descriptor, Type);
				}
				return;
			}
			TArray<FString> Subfolders;
			IFileManager::Get().FindFiles(Subfolders, *(Folder / TEXT("*")), false, true);
			for (const FString& Subfolder : Subfolders)
			{
				// Skips hidden folders, and would also skip "." and ".." entries, which would
				// otherwise recurse without end.
				if (!Subfolder.StartsWith(TEXT(".")))
				{
					ReadPluginsInDirectory(Folder / Subfolder, Type);
				}
			}
		}

		// Keeps names unique in the list. A project or external plugin takes the place of an
		// engine plugin of the same name; in any other clash the first one found stays, so a
		// project plugin wins over an external one.
		void ReadPlugin(const FString& FileName, EPluginType Type)
		{
			FPluginDescriptor Descriptor;
			FText FailReason;
			if (!Descriptor.Load(FileName, FailReason))
			{
				UE_LOG(LogPluginManager, Fatal, TEXT("Plugin descriptor %s could not be read: %s"), *FileName,
				       *FailReason.ToString());
				return;
			}
			TSharedRef<FPlugin> Plugin = MakeShared<FPlugin>(FileName, Descriptor, Type);
			for (TSharedRef<FPlugin>& Existing : Plugins)
			{
				if (Existing->Name != Plugin->Name)
				{
					continue;
				}
				if (Existing->Type == EPluginType::Engine && Type != EPluginType::Engine)
				{
					UE_LOG(LogPluginManager, Log, TEXT("Project plugin '%s' at %s replaces the engine plugin at %s"),
					       *Plugin->Name, *FileName, *Existing->FileName);
					// Assigning in place keeps the list position, and thereby the plugin's turn
					// when modules are loaded.
					Existing = Plugin;
				}
				else
				{
					UE_LOG(LogPluginManager, Warning,
					       TEXT("Plugin '%s' exists at '%s' and '%s' - second location will be ignored"), *Plugin->Name,
					       *Existing->FileName, *FileName);
				}
				return;
			}
			Plugins.push_back(Plugin);
		}

		// Collects the plugins to start from, then spreads along their references. The raw
		// pointers in ToEnable are valid because the list itself is not changed here.
		void ConfigureEnabledPlugins(const FProjectDescriptor& Project, const FString& ProjectFile)
		{
			std::vector<FPlugin*> ToEnable;
			for (const TSharedRef<FPlugin>& Plugin : Plugins)
			{
				Plugin->bEnabled = false;
				// Engine plugins turn on only through a reference. Others are on unless their
				// descriptor says disabled or the project lists them as disabled; an unspecified
				// default therefore counts as on.
				if (Plugin->Type != EPluginType::Engine &&
				    Plugin->Descriptor.EnabledByDefault != EPluginEnabledByDefault::Disabled &&
				    !IsDisabledBy(Project, Plugin->Name))
				{
					ToEnable.push_back(&Plugin.Get());
				}
			}
			for (const FPluginReferenceDescriptor& Reference : Project.Plugins)
			{
				if (!Reference.bEnabled)
				{
					continue;
				}
				if (FPlugin* Plugin = Find(Reference.Name))
				{
					// This can queue a plugin a second time, or one whose own default is disabled;
					// the project's entry overrides that default.
					ToEnable.push_back(Plugin);
				}
				else if (!Reference.bOptional)
				{
					UE_LOG(LogPluginManager, Error,
					       TEXT("This project requires the '%s' plugin, which could not be found (%s)."),
					       *Reference.Name, *ProjectFile);
					// Recorded rather than returned, so all missing plugins are logged in one
					// pass. A missing optional plugin is passed over silently.
					bConfigurationValid = false;
				}
			}
			// Enabling a plugin enables the plugins it names as enabled too.
			while (!ToEnable.empty())
			{
				FPlugin* Plugin = ToEnable.back();
				ToEnable.pop_back();
				// Stops repeats and cycles: if A names B and B names A, A is already marked when
				// it comes off the list again. Each plugin's references are thus followed once.
				if (Plugin->bEnabled)
				{
					continue;
				}
				Plugin->bEnabled = true;
				for (const FPluginReferenceDescriptor& Reference : Plugin->Descriptor.Plugins)
				{
					if (!Reference.bEnabled)
					{
						continue;
					}
					if (FPlugin* Dependency = Find(Reference.Name))
					{
						// The project's disabled entries are not consulted here, so a plugin the
						// project turned off still becomes enabled when an enabled plugin names
						// it.
						ToEnable.push_back(Dependency);
					}
					else if (!Reference.bOptional)
					{
						UE_LOG(LogPluginManager, Error,
						       TEXT("Plugin '%s' requires the '%s' plugin, which could not be found."), *Plugin->Name,
						       *Reference.Name);
						bConfigurationValid = false;
					}
				}
			}
		}

		// The first entry with the name decides. A plugin the project does not mention is not
		// disabled by it.
		static bool IsDisabledBy(const FProjectDescriptor& Project, const FString& Name)
		{
			for (const FPluginReferenceDescriptor& Reference : Project.Plugins)
			{
				if (Reference.Name == Name)
				{
					return !Reference.bEnabled;
				}
			}
			return false;
		}

		mutable std::recursive_mutex Mutex;
		std::vector<TSharedRef<FPlugin>> Plugins;
		bool bDiscovered = false;
		// Reset by each refresh and cleared when a required plugin is missing;
		// LoadModulesForEnabledPlugins starts its result from it.
		bool bConfigurationValid = true;
	};
} // namespace

IPluginManager& IPluginManager::Get()
{
	// Built on the first call, without touching the disk; folders are read only when a query or
	// refresh asks for plugins.
	static FPluginManager Instance;
	return Instance;
}
