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
	} // namespace

	std::string ToString(const FCapturedLine& Line)
	{
		return Line.Category + ": " + VerbosityName(Line.Verbosity) + ": " + Line.Text;
	}

	void PrintTo(const FCapturedLine& Line, std::ostream* Stream)
	{
		*Stream << ToString(Line);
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

	std::vector<std::string> FLogCapture::Texts(const std::string& Category, ELogVerbosity::Type Verbosity) const
	{
		std::vector<std::string> Result;
		for (const FCapturedLine& Line : Lines())
		{
			if (Line.Category == Category && Line.Verbosity == Verbosity)
			{
				Result.push_back(Line.Text);
			}
		}
		return Result;
	}

	bool FLogCapture::Contains(const std::string& Part) const
	{
		for (const FCapturedLine& Line : Lines())
		{
			if ((Line.Category + ": " + Line.Text).find(Part) != std::string::npos)
			{
				return true;
			}
		}
		return false;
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
