/*
 * Escapes text in one pass over its characters, so the ampersand of an entity it has written is
 * not itself escaped again.
 */
#include "ReportText.h"

namespace VantrixReport
{
	std::string EscapeXml(const std::string& Text)
	{
		std::string Out;
		for (const char C : Text)
		{
			switch (C)
			{
			case '&':
				Out += "&amp;";
				break;
			case '<':
				Out += "&lt;";
				break;
			case '>':
				Out += "&gt;";
				break;
			case '"':
				Out += "&quot;";
				break;
			case '\'':
				Out += "&#39;";
				break;
			default:
				Out += C;
			}
		}
		return Out;
	}
} // namespace VantrixReport
