/*
 * Implements the engine's file interface on top of std::filesystem. Each operation first turns
 * engine paths into host paths through HostFilePath, then reports failure by its return value,
 * taken from error codes or from checking the disk afterwards. Listings of a single folder share
 * ForEachEntry, which reads and sorts the entries before handing them out, while the recursive
 * search walks the tree itself and sorts at the end. One shared instance serves all callers of
 * IFileManager::Get.
 */
#include "HAL/FileManager.h"

#include "HAL/HostFilePath.h"
#include "Misc/Paths.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
	// A file manager over std::filesystem; no call throws.
	class FHostFileManager final : public IFileManager
	{
	public:
		virtual bool FileExists(const TCHAR* Filename) override
		{
			std::error_code Error;
			return fs::is_regular_file(HostFilePath::ToNative(Filename), Error);
		}

		virtual bool DirectoryExists(const TCHAR* InDirectory) override
		{
			std::error_code Error;
			return fs::is_directory(HostFilePath::ToNative(InDirectory), Error);
		}

		virtual bool MakeDirectory(const TCHAR* Path, bool Tree) override
		{
			const fs::path Native = HostFilePath::ToNative(Path);
			std::error_code Error;
			if (Tree)
			{
				fs::create_directories(Native, Error);
			}
			else
			{
				fs::create_directory(Native, Error);
			}
			// Judged by the final state rather than the create call, which reports false for a
			// folder that already exists; an existing folder therefore counts as success.
			return fs::is_directory(Native, Error);
		}

		virtual bool DeleteDirectory(const TCHAR* Path, bool RequireExists, bool Tree) override
		{
			const fs::path Native = HostFilePath::ToNative(Path);
			std::error_code Error;
			if (!fs::is_directory(Native, Error))
			{
				// A missing folder is fine unless RequireExists is set, but something else at that
				// path, such as a regular file, is always a failure.
				return !RequireExists && !fs::exists(Native, Error);
			}
			if (Tree)
			{
				fs::remove_all(Native, Error);
			}
			else
			{
				// Without Tree, a folder that still has contents is not removed, so the existence
				// check below returns false.
				fs::remove(Native, Error);
			}
			return !fs::exists(Native, Error);
		}

		virtual bool Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet) override
		{
			const fs::path Native = HostFilePath::ToNative(Filename);
			std::error_code Error;
			// symlink_status does not follow links, so a dangling link still counts as existing,
			// and a link to a folder is deleted as a link instead of being refused as a directory.
			const fs::file_status Status = fs::symlink_status(Native, Error);
			if (!fs::exists(Status))
			{
				return !RequireExists;
			}
			if (fs::is_directory(Status))
			{
				return false;
			}
			return fs::remove(Native, Error);
		}

		virtual uint32 Copy(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly,
		                    bool Attributes) override
		{
			const fs::path From = HostFilePath::ToNative(Src);
			const fs::path To = HostFilePath::ToNative(Dest);
			std::error_code Error;
			// Only regular files are copied. An existing destination is refused here when Replace
			// is false, which is why the copy below can overwrite unconditionally.
			if (!fs::is_regular_file(From, Error) || (!Replace && fs::exists(To, Error)))
			{
				return COPY_Fail;
			}
			if (To.has_parent_path())
			{
				// The result is not checked here: if the parent folder could not be made,
				// copy_file fails and sets Error itself.
				fs::create_directories(To.parent_path(), Error);
			}
			fs::copy_file(From, To, fs::copy_options::overwrite_existing, Error);
			return Error ? COPY_Fail : COPY_OK;
		}

		virtual bool Move(const TCHAR* Dest, const TCHAR* Src, bool Replace, bool EvenIfReadOnly, bool Attributes,
		                  bool bDoNotRetryOrError) override
		{
			const fs::path From = HostFilePath::ToNative(Src);
			const fs::path To = HostFilePath::ToNative(Dest);
			std::error_code Error;
			// Source may be a file or a folder here, unlike in Copy.
			if (!fs::exists(From, Error) || (!Replace && fs::exists(To, Error)))
			{
				return false;
			}
			if (To.has_parent_path())
			{
				fs::create_directories(To.parent_path(), Error);
			}
			fs::rename(From, To, Error);
			// Only regular files get the copy fallback; a folder that cannot be renamed keeps its
			// error and the move returns false.
			if (Error && fs::is_regular_file(From))
			{
				// Another file system: copy, then remove the original.
				Error.clear();
				fs::copy_file(From, To, fs::copy_options::overwrite_existing, Error);
				if (!Error)
				{
					// The source goes only after a successful copy. If removing it fails, the move
					// reports false although the destination is already written.
					fs::remove(From, Error);
				}
			}
			return !Error;
		}

		virtual void FindFiles(TArray<FString>& FileNames, const TCHAR* Filename, bool Files, bool Directories) override
		{
			const FString WildcardPath(Filename ? Filename : TEXT(""));
			const FString Directory = FPaths::GetPath(WildcardPath);
			FString Pattern = FPaths::GetCleanFilename(WildcardPath);
			if (Pattern.IsEmpty() || Pattern == TEXT("*.*"))
			{
				// "*.*" has to match names without a dot too, so it becomes a plain "*".
				Pattern = TEXT("*");
			}
			TArray<FString> Found;
			// A pattern with no folder part searches the current directory.
			ForEachEntry(Directory.IsEmpty() ? FString(TEXT(".")) : Directory,
			             [&](const fs::directory_entry& Entry, bool bIsDirectory)
			             {
				             const FString Name = HostFilePath::FromNative(Entry.path().filename());
				             if ((bIsDirectory ? Directories : Files) && Name.MatchesWildcard(Pattern))
				             {
					             Found.Add(Name);
				             }
				             // Returning true keeps the iteration going; a name that does not
				             // match is merely skipped.
				             return true;
			             });
			FileNames.Append(Found);
		}

		// Unlike FindFiles, this returns paths that begin with the normalized StartDirectory. With
		// start "Saved" and a match at "Saved/Logs/a.txt", the relative part "Logs/a.txt" is
		// joined back onto "Saved".
		virtual void FindFilesRecursive(TArray<FString>& FileNames, const TCHAR* StartDirectory, const TCHAR* Filename,
		                                bool Files, bool Directories, bool bClearFileNames) override
		{
			if (bClearFileNames)
			{
				FileNames.Reset();
			}
			FString Start(StartDirectory ? StartDirectory : TEXT(""));
			FPaths::NormalizeDirectoryName(Start);
			const FString Pattern(Filename && *Filename ? Filename : TEXT("*"));
			const fs::path NativeStart = HostFilePath::ToNative(Start);
			std::error_code Error;
			std::vector<FString> Found;
			fs::recursive_directory_iterator It(NativeStart, fs::directory_options::skip_permission_denied, Error);
			// An unreadable start folder sets Error and skips the loop; an error midway ends the
			// walk, but matches found so far are still returned.
			for (; !Error && It != fs::recursive_directory_iterator(); It.increment(Error))
			{
				// Kept apart from Error so that one entry whose status cannot be read does not
				// stop the whole walk.
				std::error_code StatusError;
				const bool bIsDirectory = It->is_directory(StatusError);
				const FString Name = HostFilePath::FromNative(It->path().filename());
				if ((bIsDirectory ? Directories : Files) && (Pattern == TEXT("*.*") || Name.MatchesWildcard(Pattern)))
				{
					Found.push_back(Start / HostFilePath::FromNative(It->path().lexically_relative(NativeStart)));
				}
			}
			// Directory iteration order is unspecified, so sorting makes the result repeatable.
			// Only the new matches are sorted; names kept from before stay in front.
			std::sort(Found.begin(), Found.end(),
			          [](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
			for (FString& Path : Found)
			{
				FileNames.Add(MoveTemp(Path));
			}
		}

		virtual bool IterateDirectory(const TCHAR* Directory, FDirectoryVisitor& Visitor) override
		{
			FString Base(Directory ? Directory : TEXT(""));
			FPaths::NormalizeDirectoryName(Base);
			return ForEachEntry(Base,
			                    [&](const fs::directory_entry& Entry, bool bIsDirectory)
			                    {
				                    const FString FullPath = Base / HostFilePath::FromNative(Entry.path().filename());
				                    // Visitor gets the folder joined with the entry name. When it
				                    // returns false, the iteration stops and IterateDirectory
				                    // returns false as well.
				                    return Visitor.Visit(*FullPath, bIsDirectory);
			                    });
		}

		virtual int64 FileSize(const TCHAR* Filename) override
		{
			const fs::path Native = HostFilePath::ToNative(Filename);
			std::error_code Error;
			if (!fs::is_regular_file(Native, Error))
			{
				// -1 marks a missing path or anything that is not a regular file, so it stays
				// distinct from an empty file's 0.
				return -1;
			}
			const std::uintmax_t Size = fs::file_size(Native, Error);
			return Error ? -1 : static_cast<int64>(Size);
		}

	private:
		// Calls Visit for the entries of one folder in name order; false when the folder cannot be read or Visit
		// stopped.
		template <typename VisitorType> static bool ForEachEntry(const FString& Directory, VisitorType&& Visit)
		{
			std::error_code Error;
			// Entries are collected before any visit, so a visitor that creates or deletes files
			// here does not disturb the directory iterator.
			std::vector<fs::directory_entry> Entries;
			fs::directory_iterator It(HostFilePath::ToNative(Directory), Error);
			if (Error)
			{
				return false;
			}
			for (; !Error && It != fs::directory_iterator(); It.increment(Error))
			{
				Entries.push_back(*It);
			}
			std::sort(Entries.begin(), Entries.end(),
			          [](const fs::directory_entry& A, const fs::directory_entry& B)
			          { return A.path().filename() < B.path().filename(); });
			for (const fs::directory_entry& Entry : Entries)
			{
				std::error_code StatusError;
				if (!Visit(Entry, Entry.is_directory(StatusError)))
				{
					return false;
				}
			}
			return true;
		}
	};
} // namespace

IFileManager& IFileManager::Get()
{
	// Built on the first call; initialization of a local static is thread-safe.
	static FHostFileManager Instance;
	return Instance;
}

// Lists files only, never folders. "txt" and ".txt" both give the pattern "*.txt", and an empty or
// null extension matches every file.
void IFileManager::FindFiles(TArray<FString>& FoundFiles, const TCHAR* Directory, const TCHAR* FileExtension)
{
	FString Extension(FileExtension ? FileExtension : TEXT(""));
	Extension.RemoveFromStart(TEXT("."));
	const FString Wildcard =
	    FString(Directory ? Directory : TEXT("")) / (Extension.IsEmpty() ? FString(TEXT("*")) : TEXT("*.") + Extension);
	FindFiles(FoundFiles, *Wildcard, true, false);
}
