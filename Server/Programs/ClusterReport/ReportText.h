// Text helpers of the cluster report.

#pragma once

#include <string>

namespace VantrixReport
{
	// The text with &, <, >, " and ' written as entities, safe inside XML and HTML text and attributes.
	std::string EscapeXml(const std::string& Text);
} // namespace VantrixReport
