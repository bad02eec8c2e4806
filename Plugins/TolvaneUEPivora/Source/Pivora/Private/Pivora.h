// The runtime module "Pivora", the plugin's hub inside the engine. At startup it maps the plugin's
// shader folder, loads and initialises the streaming library, hooks the engine's frame and map events,
// starts the monitor thread and registers the "pivora" projection policy factory with nDisplay; at
// shutdown it undoes this in reverse. It owns what lives as long as the module: the stream pool, the
// cluster sync object, the scene selector, the policy factory and the log output device.

#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "SyncFrameData.h"

class FPivoraLogOutputDevice;
class FPivoraProjectionPolicyFactory;
class FPivoraSceneSelector;
class FPivoraStreamPool;
class UWorld;

class FPivoraModule : public IModuleInterface
{
public:
	// The loaded module; a fatal assertion when it is not loaded.
	static FPivoraModule& Get();

	FPivoraModule();
	virtual ~FPivoraModule() override;

	virtual void StartupModule() override;
	virtual void PreUnloadCallback() override;
	virtual void PostLoadCallback() override;
	virtual void ShutdownModule() override;
	virtual bool SupportsDynamicReloading() override;
	virtual bool SupportsAutomaticShutdown() override;
	virtual bool IsGameModule() const override;

	// Loads the schema for a world whose scene starts. Before the engine finished initialising it
	// first makes the stream pool and the scene selector itself.
	void LoadSchemas(UWorld* World);

	// Applies one frame record, on the controller and on every follower: the scene selector switches
	// scene and writes the parameter values into m_World, then every policy takes its stream's camera.
	// A record that arrives before any scene started (no selector or no world yet) is skipped.
	void ApplyFrameData(const PvFrameInfo& FrameInfo);

	// Asks the library for its current streams and adds the new ones to the pool. False without a pool
	// or a library, or when the library gave no usable list.
	bool DiscoverStreams();

	// Made, empty, when the engine finished initialising; null before.
	TUniquePtr<FPivoraStreamPool> m_streamPool;
	FPivoraSyncFrameData m_syncFrameData;
	// Chosen from the project settings when the engine finished initialising; null before.
	TUniquePtr<FPivoraSceneSelector> m_sceneSelector;
	// Made when nDisplay loads; nDisplay's render manager holds a second reference.
	TSharedPtr<FPivoraProjectionPolicyFactory, ESPMode::NotThreadSafe> m_policyFactory;
	// Made once the library loaded; reached from every thread that logs.
	TSharedPtr<FPivoraLogOutputDevice, ESPMode::ThreadSafe> m_logDevice;
	// The world whose schema was loaded last; not owned, and null once that world is gone.
	TWeakObjectPtr<UWorld> m_World;
	// Seconds of the platform clock at the last frame end, for the frame time under a fixed time step.
	double m_lastFrameClock;

private:
	void OnPostLoadMapWithWorld(UWorld* World);
	void OnBeginFrame();
	void OnEndFrame();
	void OnPostEngineInit();
	void OnModulesChanged(FName ModuleName, EModuleChangeReason Reason);

	// The two steps of the end of engine initialisation.
	void CreateStreamPool();
	void CreateSceneSelector();

	// Hands each projection policy the camera of its stream for this frame.
	void ApplyPolicyCameras(const PvFrameInfo& FrameInfo);

	// Sends the frame's timing figures to the server.
	void SendProfilingData();
};
