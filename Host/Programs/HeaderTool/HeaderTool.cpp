// The header tool: for each reflected header given, writes <Header>.generated.h (the GENERATED_BODY
// expansions) and <Header>.gen.cpp (the registration of its classes, structs and enums).
//
//   HostHeaderTool --module <ModuleName> --target <TargetName> --output <folder> <header>...
//
// Files are rewritten only when their text changes. Errors name the header and line and make the
// tool exit with status 1.
#include "CodeWriter.h"
#include "HeaderModel.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	// Binary mode keeps line endings as they are, so the text compares byte for byte with what
	// WriteIfChanged would write. An empty file reads as an empty string and still returns true;
	// false means it could not be opened.
	bool ReadFile(const std::filesystem::path& Path, std::string& Out)
	{
		std::ifstream Stream(Path, std::ios::binary);
		if (!Stream)
		{
			return false;
		}
		std::ostringstream Buffer;
		Buffer << Stream.rdbuf();
		Out = Buffer.str();
		return true;
	}

	// An output that cannot be read, such as one not generated yet, counts as changed and is
	// written. Leaving an equal file alone keeps its modification time, so a build that compares
	// times does not recompile what includes it.
	bool WriteIfChanged(const std::filesystem::path& Path, const std::string& Text)
	{
		std::string Existing;
		if (ReadFile(Path, Existing) && Existing == Text)
		{
			return true;
		}
		std::ofstream Stream(Path, std::ios::binary | std::ios::trunc);
		Stream << Text;
		return bool(Stream);
	}

	// The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
	// be. With target My-Game and header Foo.Bar.h, main passes My-Game_Foo.Bar_h and gets
	// My_Game_Foo_Bar_h, fit for use in a macro name.
	std::string Sanitise(const std::string& Text)
	{
		std::string Result;
		for (char C : Text)
		{
			Result += std::isalnum((unsigned char)C) ? C : '_';
		}
		return Result;
	}
} // namespace

int main(int ArgCount, char** Args)
{
	std::string ModuleName;
	std::string TargetName;
	std::filesystem::path OutputFolder;
	std::vector<std::filesystem::path> Headers;
	for (int Index = 1; Index < ArgCount; ++Index)
	{
		const std::string Arg = Args[Index];
		// The bounds check keeps ++Index inside Args. When an option is repeated, the last value
		// wins.
		if (Arg == "--module" && Index + 1 < ArgCount)
		{
			ModuleName = Args[++Index];
		}
		else if (Arg == "--target" && Index + 1 < ArgCount)
		{
			TargetName = Args[++Index];
		}
		else if (Arg == "--output" && Index + 1 < ArgCount)
		{
			OutputFolder = Args[++Index];
		}
		else
		{
			Headers.emplace_back(Arg);
		}
	}
	// Status 2 marks a bad command line, apart from the 1 returned when a header fails. The target
	// is not required, as it falls back to the module name.
	if (ModuleName.empty() || OutputFolder.empty() || Headers.empty())
	{
		std::cerr
		    << "usage: HostHeaderTool --module <ModuleName> --target <TargetName> --output <folder> <header>...\n";
		return 2;
	}
	if (TargetName.empty())
	{
		TargetName = ModuleName;
	}
	// The error can be ignored here: if the folder is missing, the writes below fail and report
	// it.
	std::error_code Ignored;
	std::filesystem::create_directories(OutputFolder, Ignored);

	bool bFailed = false;
	// A failing header sets bFailed and the loop goes on, so one run reports the errors of every
	// header.
	for (const std::filesystem::path& HeaderPath : Headers)
	{
		std::string Source;
		const std::string DisplayName = HeaderPath.string();
		if (!ReadFile(HeaderPath, Source))
		{
			std::cerr << DisplayName << ": error: cannot read the header\n";
			bFailed = true;
			continue;
		}
		const FHeaderDecl Header = ParseHeader(Source, DisplayName);
		// Only the stem names the outputs, so the headers of one run need different stems.
		const std::string Base = HeaderPath.stem().string();
		const std::string FileId = "FID_" + Sanitise(TargetName + "_" + Base + "_h");
		const FGeneratedCode Code = WriteGeneratedCode(
		    Header, ModuleName, FileId, std::filesystem::absolute(HeaderPath).generic_string(), DisplayName);
		// Warnings are printed but leave the exit status alone.
		for (const std::string& Warning : Header.Warnings)
		{
			std::cerr << Warning << "\n";
		}
		for (const std::string& Warning : Code.Warnings)
		{
			std::cerr << Warning << "\n";
		}
		for (const std::string& Error : Header.Errors)
		{
			std::cerr << Error << "\n";
			bFailed = true;
		}
		for (const std::string& Error : Code.Errors)
		{
			std::cerr << Error << "\n";
			bFailed = true;
		}
		if (!WriteIfChanged(OutputFolder / (Base + ".generated.h"), Code.Header) ||
		    !WriteIfChanged(OutputFolder / (Base + ".gen.cpp"), Code.Source))
		{
			std::cerr << DisplayName << ": error: cannot write the generated files to " << OutputFolder.string()
			          << "\n";
			bFailed = true;
		}
	}
	return bFailed ? 1 : 0;
}
