// Stands in for the engine's FOutputDeviceFile (-abslog=FILE): writes each line as "Category: Verbosity: text"
// ("Category: text" for Log) in UTF-8 to a file and flushes it; usable from any thread. Chosen behaviour: the file (and
// its folder) is created on the first line, an existing file is replaced unless bAppendIfExists (no backup copy is
// kept), and without a file name nothing is written.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/OutputDevice.h"

#include <cstdio>
#include <mutex>

class CORE_API FOutputDeviceFile : public FOutputDevice
{
public:
	explicit FOutputDeviceFile(const TCHAR* InFilename = nullptr, bool bDisableBackup = false,
	                           bool bAppendIfExists = false);
	~FOutputDeviceFile() override;

	void SetFilename(const TCHAR* InFilename);
	const FString& GetFilename() const { return Filename; }
	/** False once opening the file failed. */
	bool IsOpened() const;

	void Serialize(const TCHAR* Data, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	void TearDown() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

private:
	bool OpenLocked();

	mutable std::mutex Mutex;
	FString Filename;
	std::FILE* File = nullptr;
	bool bAppendIfExists;
	bool bOpenFailed = false;
	bool bTornDown = false;
};
