// Capturing the engine log in tests.

#include "TestSupport/LogCapture.h"

#include "Misc/OutputDeviceRedirector.h"

#include <ostream>

namespace PivoraTest
{
	namespace
	{
		const char* VerbosityName(ELogVerbosity::Type Verbosity)
		{
			switch (Verbosity)
			{
			case ELogVerbosity::Fatal:
				return "Fatal";
			case ELogVerbosity::Error:
				return "Error";
			case ELogVerbosity::Warning:
				return "Warning";
			case ELogVerbosity::Display:
				return "Display";
			case ELogVerbosity::Log:
				return "Log";
			case ELogVerbosity::Verbose:
				return "Verbose";
			case ELogVerbosity::VeryVerbose:
				return "VeryVerbose";
			default:
				return "?";
			}
		}

		void AppendUtf8(std::string& Out, char32_t Code)
		{
			if (Code < 0x80)
			{
				Out += static_cast<char>(Code);
			}
			else if (Code < 0x800)
			{
				Out += static_cast<char>(0xC0 | (Code >> 6));
				Out += static_cast<char>(0x80 | (Code & 0x3F));
			}
			else if (Code < 0x10000)
			{
				Out += static_cast<char>(0xE0 | (Code >> 12));
				Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
				Out += static_cast<char>(0x80 | (Code & 0x3F));
			}
			else
			{
				Out += static_cast<char>(0xF0 | (Code >> 18));
				Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
				Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
				Out += static_cast<char>(0x80 | (Code & 0x3F));
			}
		}
	} // namespace

	std::string ToString(const FCapturedLine& Line)
	{
		return Line.Category + ": " + VerbosityName(Line.Verbosity) + ": " + Line.Text;
	}

	void PrintTo(const FCapturedLine& Line, std::ostream* Stream)
	{
		*Stream << ToString(Line);
	}

	std::string ToUtf8(const TCHAR* Text)
	{
		std::string Out;
		if (Text == nullptr)
		{
			return Out;
		}
		for (const TCHAR* Cursor = Text; *Cursor != 0; ++Cursor)
		{
			char32_t Code = *Cursor;
			if (Code >= 0xD800 && Code <= 0xDBFF && Cursor[1] >= 0xDC00 && Cursor[1] <= 0xDFFF)
			{
				Code = 0x10000 + ((Code - 0xD800) << 10) + (Cursor[1] - 0xDC00);
				++Cursor;
			}
			AppendUtf8(Out, Code);
		}
		return Out;
	}

	std::string ToUtf8(const FString& Text)
	{
		return ToUtf8(*Text);
	}

	FString FromUtf8(const std::string& Text)
	{
		FString Out;
		for (std::size_t Index = 0; Index < Text.size();)
		{
			const unsigned char Lead = static_cast<unsigned char>(Text[Index]);
			const int Extra = Lead < 0x80 ? 0 : Lead < 0xE0 ? 1 : Lead < 0xF0 ? 2 : 3;
			char32_t Code = Extra == 0 ? Lead : Lead & (0x3F >> Extra);
			for (int Step = 1; Step <= Extra && Index + Step < Text.size(); ++Step)
			{
				Code = (Code << 6) | (static_cast<unsigned char>(Text[Index + Step]) & 0x3F);
			}
			Index += Extra + 1;
			if (Code >= 0x10000)
			{
				Code -= 0x10000;
				Out.AppendChar(static_cast<TCHAR>(0xD800 + (Code >> 10)));
				Out.AppendChar(static_cast<TCHAR>(0xDC00 + (Code & 0x3FF)));
			}
			else
			{
				Out.AppendChar(static_cast<TCHAR>(Code));
			}
		}
		return Out;
	}

	FLogCapture::FLogCapture()
	{
		GLog->AddOutputDevice(this);
	}

	FLogCapture::~FLogCapture()
	{
		if (GLog != nullptr)
		{
			GLog->RemoveOutputDevice(this);
		}
	}

	void FLogCapture::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
	{
		FCapturedLine Line{ToUtf8(*Category.ToString()),
		                   static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask), ToUtf8(Text)};
		std::lock_guard<std::mutex> Lock(Mutex);
		Captured.push_back(std::move(Line));
	}

	bool FLogCapture::CanBeUsedOnAnyThread() const
	{
		return true;
	}

	std::vector<FCapturedLine> FLogCapture::Lines() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return Captured;
	}

	std::vector<FCapturedLine> FLogCapture::Lines(const std::string& Category) const
	{
		std::vector<FCapturedLine> Result;
		for (const FCapturedLine& Line : Lines())
		{
			if (Line.Category == Category)
			{
				Result.push_back(Line);
			}
		}
		return Result;
	}

	std::size_t FLogCapture::Count(const std::string& Category, ELogVerbosity::Type Verbosity,
	                               const std::string& Text) const
	{
		std::size_t Found = 0;
		for (const FCapturedLine& Line : Lines())
		{
			Found += Line == FCapturedLine{Category, Verbosity, Text} ? 1 : 0;
		}
		return Found;
	}

	std::string FLogCapture::Dump() const
	{
		std::string Text;
		for (const FCapturedLine& Line : Lines())
		{
			Text += ToString(Line) + "\n";
		}
		return Text;
	}

	void FLogCapture::Clear()
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Captured.clear();
	}
} // namespace PivoraTest
