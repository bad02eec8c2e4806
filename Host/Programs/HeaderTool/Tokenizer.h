// Splits a C++ header into tokens for the header tool, keeping line numbers and the comment that precedes each token.
#pragma once

#include <string>
#include <vector>

enum class ETokenKind
{
	Identifier,
	Number,
	String,
	Char,
	Symbol,
	End
};

struct FToken
{
	ETokenKind Kind = ETokenKind::End;
	// The token's text; a string literal keeps its quotes.
	std::string Text;
	int Line = 0;
	// The comment block that ends right before this token (empty when code came in between).
	std::string Comment;

	bool Is(const char* Value) const { return Text == Value && Kind != ETokenKind::String; }
};

// Tokens of the whole file; preprocessor lines are dropped. The last token has kind End.
std::vector<FToken> Tokenize(const std::string& Source);
