// Helpers of the object system tests: a temporary folder per test and a capture of the log.
#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace ObjectTest
{
	// The converter object made by TCHAR_TO_UTF8 dies at the end of the statement, so its bytes
	// are copied into the returned string first.
	inline std::string Utf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	inline FString Wide(const std::string& Text)
	{
		return FString(UTF8_TO_TCHAR(Text.c_str()));
	}

	class FTempFolder
	{
	public:
		FTempFolder()
		{
			// mkdtemp overwrites the six X characters in place, so the pattern has to be a
			// writable string.
			std::string Pattern = (std::filesystem::temp_directory_path() / "uobjecttest-XXXXXX").string();
			Root = std::filesystem::path(mkdtemp(Pattern.data()));
		}
		~FTempFolder()
		{
			// The error_code overload reports a failed removal through Error instead of throwing
			// out of the destructor.
			std::error_code Error;
			std::filesystem::remove_all(Root, Error);
		}
		// A copy would remove the same folder a second time, while the other object still uses it.
		FTempFolder(const FTempFolder&) = delete;
		FTempFolder& operator=(const FTempFolder&) = delete;

		// The member name hides the free function, so the call has to be qualified with the
		// namespace.
		FString Wide() const { return ObjectTest::Wide(Root.string()); }
		FString Wide(const std::string& Relative) const { return ObjectTest::Wide((Root / Relative).string()); }
		std::filesystem::path Write(const std::string& Relative, const std::string& Text) const
		{
			const std::filesystem::path File = Root / Relative;
			std::filesystem::create_directories(File.parent_path());
			// The unnamed stream closes at the end of this statement, so the text is on disk
			// before the path is returned.
			std::ofstream(File, std::ios::binary) << Text;
			return File;
		}

	private:
		std::filesystem::path Root;
	};

	// Records every log line ("Category: Verbosity: text" as the console prints it) while it exists.
	class FLogCapture : public FOutputDevice
	{
	public:
		FLogCapture() { GLog->AddOutputDevice(this); }
		~FLogCapture() override { GLog->RemoveOutputDevice(this); }

		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			// Category and text are joined, so "Ready" logged under LogTemp is stored as "LogTemp:
			// Ready"; Verbosity is not stored.
			Lines.push_back(Utf8(Category.ToString() + TEXT(": ") + FString(V)));
		}
		// Serialize may therefore run on several threads at once, which is why each access to
		// Lines takes Mutex.
		bool CanBeUsedOnAnyThread() const override { return true; }

		bool Contains(const std::string& Text) const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			for (const std::string& Line : Lines)
			{
				if (Line.find(Text) != std::string::npos)
				{
					return true;
				}
			}
			return false;
		}
		std::string All() const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			std::string Result;
			for (const std::string& Line : Lines)
			{
				Result += Line + "\n";
			}
			return Result;
		}

	private:
		mutable std::mutex Mutex;
		std::vector<std::string> Lines;
	};
} // namespace ObjectTest
