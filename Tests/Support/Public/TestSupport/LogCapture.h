// Captures the engine log for a test: an output device, usable from any thread, that the global log
// hands every line it lets through while the capture exists. Each line keeps its category, verbosity
// and text (as UTF-8).

#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"
#include "TestSupport/EngineText.h"

#include <mutex>
#include <string>
#include <vector>

namespace PivoraTest
{
	struct FCapturedLine
	{
		std::string Category;
		ELogVerbosity::Type Verbosity;
		std::string Text;

		bool operator==(const FCapturedLine& Other) const = default;
	};

	// "Category: Verbosity: text", as the console prints the line.
	std::string ToString(const FCapturedLine& Line);
	void PrintTo(const FCapturedLine& Line, std::ostream* Stream);

	class FLogCapture : public FOutputDevice
	{
	public:
		// Adds the capture to the global log.
		FLogCapture();
		// Removes it again.
		virtual ~FLogCapture() override;

		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
		virtual bool CanBeUsedOnAnyThread() const override;

		std::vector<FCapturedLine> Lines() const;
		// The lines of one category, in order.
		std::vector<FCapturedLine> Lines(const std::string& Category) const;
		// How many lines have exactly this category, verbosity and text.
		std::size_t Count(const std::string& Category, ELogVerbosity::Type Verbosity, const std::string& Text) const;
		// The texts of the lines of one category and verbosity, in order.
		std::vector<std::string> Texts(const std::string& Category, ELogVerbosity::Type Verbosity) const;
		// Whether any line, written "Category: text", contains Part.
		bool Contains(const std::string& Part) const;
		// Every line, one per row, for failure messages.
		std::string Dump() const;
		void Clear();

	private:
		mutable std::mutex Mutex;
		std::vector<FCapturedLine> Captured;
	};
} // namespace PivoraTest
