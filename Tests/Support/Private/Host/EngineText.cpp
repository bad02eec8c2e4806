// Engine text and paths in tests.

#include "TestSupport/EngineText.h"

namespace PivoraTest
{
	namespace
	{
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

	FString EnginePath(const std::filesystem::path& Path)
	{
		return FromUtf8(Path.string());
	}
} // namespace PivoraTest

void PrintTo(const FString& Text, std::ostream* Stream)
{
	*Stream << '"' << PivoraTest::ToUtf8(Text) << '"';
}
