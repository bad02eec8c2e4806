/*
 * Writes log lines as UTF-8 to a file that is opened by the first line logged, not by the
 * constructor. One mutex guards the handle, the name and the two flags that block opening.
 * TearDown closes the file for good unless SetFilename clears those flags again.
 */
#include "Misc/OutputDeviceFile.h"

#include "Containers/StringConv.h"

#include <filesystem>

FOutputDeviceFile::FOutputDeviceFile(const TCHAR* InFilename, bool bDisableBackup, bool bInAppendIfExists)
    : Filename(InFilename), bAppendIfExists(bInAppendIfExists)
{
}

FOutputDeviceFile::~FOutputDeviceFile()
{
	TearDown();
}

void FOutputDeviceFile::SetFilename(const TCHAR* InFilename)
{
	std::lock_guard Lock(Mutex);
	if (File)
	{
		std::fclose(File);
		File = nullptr;
	}
	Filename = InFilename;
	bOpenFailed = false;
	bTornDown = false;
}

bool FOutputDeviceFile::IsOpened() const
{
	std::lock_guard Lock(Mutex);
	return File != nullptr;
}

// Mutex must be held by the caller. A failed open is remembered, so later lines are dropped
// without trying the disk again.
bool FOutputDeviceFile::OpenLocked()
{
	if (File)
	{
		return true;
	}
	if (bOpenFailed || bTornDown || Filename.IsEmpty())
	{
		return false;
	}
	const std::filesystem::path Path(TCHAR_TO_UTF8(*Filename));
	std::error_code Error;
	if (Path.has_parent_path())
	{
		// The error code overload does not throw; if the directory cannot be made, fopen fails and
		// sets bOpenFailed.
		std::filesystem::create_directories(Path.parent_path(), Error);
	}
	File = std::fopen(Path.c_str(), bAppendIfExists ? "ab" : "wb");
	bOpenFailed = File == nullptr;
	return File != nullptr;
}

void FOutputDeviceFile::Serialize(const TCHAR* Data, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const FString Line = FOutputDeviceHelper::FormatLogLine(Verbosity, Category, Data);
	const FTCHARToUTF8 Utf8(*Line);
	std::lock_guard Lock(Mutex);
	if (!OpenLocked())
	{
		return;
	}
	std::fwrite(Utf8.Get(), 1, static_cast<size_t>(Utf8.Length()), File);
	std::fputc('\n', File);
	std::fflush(File);
}

void FOutputDeviceFile::Flush()
{
	std::lock_guard Lock(Mutex);
	if (File)
	{
		std::fflush(File);
	}
}

void FOutputDeviceFile::TearDown()
{
	std::lock_guard Lock(Mutex);
	if (File)
	{
		std::fclose(File);
		File = nullptr;
	}
	bTornDown = true;
}
