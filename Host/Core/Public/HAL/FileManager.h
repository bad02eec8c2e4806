// Stands in for the engine's IFileManager: file and folder operations on the host's file system.
// Paths may be Windows paths: drive-letter paths lie on the machine folder and backslashes separate.
#pragma once

#include "CoreMinimal.h"

enum
{
	COPY_OK = 0,
	COPY_Fail = 1,
	COPY_Canceled = 2,
};

class CORE_API IFileManager
{
public:
	// Receives each entry of a folder; answering false stops the iteration.
	class FDirectoryVisitor
	{
	public:
		virtual ~FDirectoryVisitor() = default;
		virtual bool Visit(const TCHAR* FilenameOrDirectory, bool bIsDirectory) = 0;
	};

	static IFileManager& Get();

	virtual ~IFileManager() = default;

	virtual bool FileExists(const TCHAR* Filename) = 0;
	virtual bool DirectoryExists(const TCHAR* InDirectory) = 0;
	// With Tree, the missing parents are made too. True when the folder exists afterwards.
	virtual bool MakeDirectory(const TCHAR* Path, bool Tree = false) = 0;
	virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists = false, bool Tree = false) = 0;
	// True when the file is gone afterwards (or, with RequireExists, was there and is gone).
	virtual bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false,
	                    bool Quiet = false) = 0;
	// COPY_OK or COPY_Fail.
	virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
	                    bool Attributes = false) = 0;
	virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace = true, bool EvenIfReadOnly = false,
	                  bool Attributes = false, bool bDoNotRetryOrError = false) = 0;

	// The names (without folder) of the entries matching a wildcard path such as "Dir/*.ini".
	virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) = 0;
	// The files of Directory with the given extension ("ini" or ".ini"; every file when null or empty).
	void FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension = nullptr);
	// The full paths of the entries under StartDirectory whose names match the wildcard Filename, in sorted order.
	virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename,
	                                bool Files, bool Directories, bool bClearFileNames = true) = 0;
	// Visits the entries of one folder (full paths) in sorted order; false when the folder cannot be read or the
	// visitor stopped.
	virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) = 0;

	// Size in bytes, -1 when there is no such file.
	virtual int64 FileSize(const TCHAR* Filename) = 0;
};
