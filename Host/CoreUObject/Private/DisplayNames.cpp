/*
 * Turns an identifier into a spaced, capitalised label in one pass from left to right. Flags
 * carried from the previous characters decide where a space goes in and whether a letter is raised
 * or lowered. The character tests know ASCII only, so other characters pass through with their
 * case unchanged.
 */
#include "DisplayNames.h"

#include <string>

namespace
{
	bool IsLower(TCHAR C)
	{
		return C >= 'a' && C <= 'z';
	}
	bool IsUpper(TCHAR C)
	{
		return C >= 'A' && C <= 'Z';
	}
	bool IsDigit(TCHAR C)
	{
		return C >= '0' && C <= '9';
	}
	TCHAR ToUpper(TCHAR C)
	{
		return IsLower(C) ? TCHAR(C - 'a' + 'A') : C;
	}
	TCHAR ToLower(TCHAR C)
	{
		return IsUpper(C) ? TCHAR(C - 'A' + 'a') : C;
	}
} // namespace

FString HostNameToDisplayString(const FString& InDisplayName, bool bIsBool)
{
	std::u16string Chars(*InDisplayName, (size_t)InDisplayName.Len());
	// The added terminator is counted in NumChars, so the look-ahead below can read one place past
	// the last real character, while the loop stops before it.
	Chars.push_back(u'\0');
	const int32 NumChars = (int32)Chars.size();
	// Runs of upper-case letters and digits stay together ("Draw Scale 3D").
	bool bInARun = false;
	bool bWasSpace = false;
	bool bWasOpenParen = false;
	bool bWasNumber = false;
	bool bWasMinusSign = false;
	std::u16string Out;
	for (int32 CharIndex = 0; CharIndex < NumChars - 1; ++CharIndex)
	{
		TCHAR Ch = Chars[CharIndex];
		const bool bLowerCase = IsLower(Ch);
		const bool bUpperCase = IsUpper(Ch);
		const bool bIsDigit = IsDigit(Ch);
		const bool bIsUnderscore = Ch == '_';
		// "bShowFlags" loses its b because a capital follows; "bigMap" keeps it.
		if (CharIndex == 0 && bIsBool && Ch == 'b' && NumChars > 2 && IsUpper(Chars[1]))
		{
			continue;
		}
		if ((bUpperCase || (bIsDigit && !bWasMinusSign)) && !bInARun && !bWasOpenParen && !bWasNumber)
		{
			if (!bWasSpace && !Out.empty())
			{
				Out.push_back(u' ');
				bWasSpace = true;
			}
			bInARun = true;
		}
		if (bLowerCase)
		{
			bInARun = false;
		}
		if (bIsUnderscore)
		{
			Ch = u' ';
			bInARun = true;
		}
		if (Out.empty())
		{
			Ch = ToUpper(Ch);
		}
		else if (!bIsDigit && (bWasSpace || bWasOpenParen))
		{
			// These words are lowered inside a label when no lower-case letter follows:
			// "StayInPlace" gives "Stay in Place", while "StayInner" gives "Stay Inner". At the
			// very end the word stays capitalised, so "PlugIn" gives "Plug In".
			static const char16_t* const Articles[] = {u"In", u"As",  u"To",  u"Or",  u"At",   u"On",   u"If",  u"Be",
			                                           u"By", u"The", u"For", u"And", u"With", u"When", u"From"};
			bool bIsArticle = false;
			for (const char16_t* Article : Articles)
			{
				const int32 ArticleLength = (int32)std::char_traits<char16_t>::length(Article);
				if ((NumChars - CharIndex) > ArticleLength && !IsLower(Chars[CharIndex + ArticleLength]) &&
				    Chars[CharIndex + ArticleLength] != u'\0')
				{
					if (Chars.compare((size_t)CharIndex, (size_t)ArticleLength, Article) == 0)
					{
						bIsArticle = true;
						break;
					}
				}
			}
			Ch = bIsArticle ? ToLower(Ch) : ToUpper(Ch);
		}
		bWasSpace = Ch == u' ';
		bWasOpenParen = Ch == u'(';
		bWasMinusSign = Ch == u'-';
		const bool bPotentialNumericalChar = bWasMinusSign || Ch == u'.';
		bWasNumber = bIsDigit || (bWasNumber && bPotentialNumericalChar);
		Out.push_back(Ch);
	}
	return FString((int32)Out.size(), Out.data());
}
