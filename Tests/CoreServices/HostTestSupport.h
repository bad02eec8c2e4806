// Small helpers for the host service tests: a temporary folder per test, raw file writing and a capture
// of the engine log.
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

namespace HostTest
{
	inline std::string Utf8(const FString& Text)
	{
		const FTCHARToUTF8 Converted(*Text);
		return std::string(Converted.Get(), Converted.Length());
	}

	inline FString Wide(const std::string& Text)
	{
		const FUTF8ToTCHAR Converted(Text.data(), static_cast<int32>(Text.size()));
		return FString(Converted.Length(), Converted.Get());
	}

	// A folder of its own, removed with its contents at the end of the test.
	class FTempFolder
	{
	public:
		FTempFolder()
		{
			std::string Pattern = (std::filesystem::temp_directory_path() / "hosttest-XXXXXX").string();
			Root = std::filesystem::path(mkdtemp(Pattern.data()));
		}
		~FTempFolder()
		{
			std::error_code Error;
			std::filesystem::remove_all(Root, Error);
		}
		FTempFolder(const FTempFolder&) = delete;
		FTempFolder& operator=(const FTempFolder&) = delete;

		const std::filesystem::path& Path() const { return Root; }
		FString Wide() const { return HostTest::Wide(Root.string()); }

		// Writes bytes to a file below the folder, making its parents.
		std::filesystem::path Write(const std::filesystem::path& Relative, const std::string& Bytes) const
		{
			const std::filesystem::path File = Root / Relative;
			std::filesystem::create_directories(File.parent_path());
			std::ofstream(File, std::ios::binary) << Bytes;
			return File;
		}

	private:
		std::filesystem::path Root;
	};

	inline std::string ReadBytes(const std::filesystem::path& File)
	{
		std::ifstream Stream(File, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
	}

	// UTF-16 LE bytes of UTF-8 text, with a byte-order mark.
	inline std::string Utf16LeWithBom(const std::string& Text)
	{
		std::string Bytes = "\xFF\xFE";
		for (const TCHAR Char : Wide(Text))
		{
			Bytes.push_back(static_cast<char>(Char & 0xFF));
			Bytes.push_back(static_cast<char>(Char >> 8));
		}
		return Bytes;
	}

	struct FLine
	{
		std::string Category;
		ELogVerbosity::Type Verbosity;
		std::string Text;
	};

	// Every line the log lets through while the capture exists.
	class FLogCapture : public FOutputDevice
	{
	public:
		FLogCapture() { GLog->AddOutputDevice(this); }
		virtual ~FLogCapture() override { GLog->RemoveOutputDevice(this); }

		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Lines.push_back(FLine{Utf8(Category.ToString()),
			                      static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask),
			                      Utf8(FString(Text))});
		}
		virtual bool CanBeUsedOnAnyThread() const override { return true; }

		// The texts of the lines of one category and verbosity, in order.
		std::vector<std::string> Texts(const std::string& Category, ELogVerbosity::Type Verbosity) const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			std::vector<std::string> Result;
			for (const FLine& Line : Lines)
			{
				if (Line.Category == Category && Line.Verbosity == Verbosity)
				{
					Result.push_back(Line.Text);
				}
			}
			return Result;
		}

		void Clear()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Lines.clear();
		}

	private:
		mutable std::mutex Mutex;
		std::vector<FLine> Lines;
	};
} // namespace HostTest
