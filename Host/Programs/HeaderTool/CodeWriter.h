// Writes the generated header and the registration source of one parsed header.
#pragma once

#include "HeaderModel.h"

#include <string>

struct FGeneratedCode
{
	std::string Header;
	std::string Source;
	std::vector<std::string> Errors;
	std::vector<std::string> Warnings;
};

// ModuleName names the script package (/Script/<ModuleName>); FileId keys the GENERATED_BODY macros;
// IncludePath is how the source includes the parsed header.
FGeneratedCode WriteGeneratedCode(const FHeaderDecl& Header, const std::string& ModuleName, const std::string& FileId,
                                  const std::string& IncludePath, const std::string& FileName);
