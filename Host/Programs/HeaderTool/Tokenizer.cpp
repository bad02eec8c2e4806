/*
 * Turns header text into a flat list of tokens in one pass from left to right. Each turn of the
 * main loop looks at the character under the cursor, handles one construct and moves the cursor
 * past it. Comments make no token: they gather in a pending string that the next token takes with
 * it. The order of the tests matters, since comments, literals and "::" must be recognised before
 * the fallback that emits a single character.
 */
#include "Tokenizer.h"

#include <cctype>

namespace
{
	bool IsIdentifierStart(char C)
	{
		return std::isalpha((unsigned char)C) || C == '_';
	}

	bool IsIdentifierPart(char C)
	{
		return std::isalnum((unsigned char)C) || C == '_';
	}
} // namespace

std::vector<FToken> Tokenize(const std::string& Source)
{
	std::vector<FToken> Tokens;
	std::string PendingComment;
	int Line = 1;
	bool bLineStart = true;
	size_t Index = 0;
	const size_t Length = Source.size();

	// The line is a parameter because a string literal can end on a later line than it starts. A
	// moved-from string has an unspecified value, hence the explicit clear.
	auto Push = [&](ETokenKind Kind, std::string Text, int TokenLine)
	{
		FToken Token;
		Token.Kind = Kind;
		Token.Text = std::move(Text);
		Token.Line = TokenLine;
		Token.Comment = std::move(PendingComment);
		PendingComment.clear();
		Tokens.push_back(std::move(Token));
	};

	while (Index < Length)
	{
		const char C = Source[Index];
		if (C == '\n')
		{
			++Line;
			bLineStart = true;
			++Index;
			continue;
		}
		if (std::isspace((unsigned char)C))
		{
			++Index;
			continue;
		}
		// Whitespace leaves bLineStart set, so an indented # still starts a directive, while a #
		// after code becomes a symbol.
		if (C == '#' && bLineStart)
		{
			// A preprocessor line, with its continuations.
			while (Index < Length && Source[Index] != '\n')
			{
				if (Source[Index] == '\\' && Index + 1 < Length && Source[Index + 1] == '\n')
				{
					++Line;
					Index += 2;
					continue;
				}
				++Index;
			}
			// A comment above a directive must not end up on the declaration after it.
			PendingComment.clear();
			continue;
		}
		bLineStart = false;
		if (C == '/' && Index + 1 < Length && Source[Index + 1] == '/')
		{
			const size_t Start = Index + 2;
			while (Index < Length && Source[Index] != '\n')
			{
				++Index;
			}
			std::string Text = Source.substr(Start, Index - Start);
			// A comment after code on the same line belongs to that code, not to what follows.
			if (!Tokens.empty() && Tokens.back().Line == Line)
			{
				continue;
			}
			if (!PendingComment.empty())
			{
				PendingComment += "\n";
			}
			PendingComment += "//" + Text;
			continue;
		}
		if (C == '/' && Index + 1 < Length && Source[Index + 1] == '*')
		{
			const size_t Start = Index;
			Index += 2;
			while (Index + 1 < Length && !(Source[Index] == '*' && Source[Index + 1] == '/'))
			{
				if (Source[Index] == '\n')
				{
					++Line;
				}
				++Index;
			}
			// Steps over the closing marks, or stops at the end of the text when the comment is
			// not closed.
			Index = Index + 2 <= Length ? Index + 2 : Length;
			// A block comment replaces earlier line comments: it is the documentation.
			PendingComment = Source.substr(Start, Index - Start);
			continue;
		}
		if (IsIdentifierStart(C))
		{
			const size_t Start = Index;
			while (Index < Length && IsIdentifierPart(Source[Index]))
			{
				++Index;
			}
			std::string Word = Source.substr(Start, Index - Start);
			// String literal prefixes (TEXT is a macro; u"", L"", u8"" are prefixes).
			if (Index < Length && Source[Index] == '"' && (Word == "u" || Word == "L" || Word == "u8" || Word == "U"))
			{
				// The prefix is dropped and the next turn reads the literal, so u"x" gives the
				// same token as "x".
				continue;
			}
			Push(ETokenKind::Identifier, std::move(Word), Line);
			continue;
		}
		if (std::isdigit((unsigned char)C) ||
		    (C == '.' && Index + 1 < Length && std::isdigit((unsigned char)Source[Index + 1])))
		{
			const size_t Start = Index;
			// A sign belongs to the number only after an e or E: 1.5e-3f is one token, 1+2 is
			// three.
			while (Index < Length &&
			       (IsIdentifierPart(Source[Index]) || Source[Index] == '.' || Source[Index] == '\'' ||
			        ((Source[Index] == '+' || Source[Index] == '-') &&
			         (Source[Index - 1] == 'e' || Source[Index - 1] == 'E'))))
			{
				++Index;
			}
			Push(ETokenKind::Number, Source.substr(Start, Index - Start), Line);
			continue;
		}
		if (C == '"' || C == '\'')
		{
			const size_t Start = Index;
			const int StartLine = Line;
			++Index;
			while (Index < Length && Source[Index] != C)
			{
				// Skipping the character after a backslash keeps an escaped quote from ending the
				// literal.
				if (Source[Index] == '\\' && Index + 1 < Length)
				{
					++Index;
				}
				if (Source[Index] == '\n')
				{
					++Line;
				}
				++Index;
			}
			// Without a closing quote this moves one past the end; substr then clamps the length
			// and the main loop stops.
			++Index;
			Push(C == '"' ? ETokenKind::String : ETokenKind::Char, Source.substr(Start, Index - Start), StartLine);
			continue;
		}
		if (C == ':' && Index + 1 < Length && Source[Index + 1] == ':')
		{
			Push(ETokenKind::Symbol, "::", Line);
			Index += 2;
			continue;
		}
		// Other operators come out one character at a time, so the >> that closes nested templates
		// is two tokens.
		Push(ETokenKind::Symbol, std::string(1, C), Line);
		++Index;
	}
	FToken EndToken;
	EndToken.Line = Line;
	Tokens.push_back(EndToken);
	return Tokens;
}
