/*
 * Turns a header's tokens into an FHeaderDecl by recursive descent over one shared cursor,
 * Position. Run looks for UCLASS, USTRUCT and UENUM followed by '(' and hands over to ParseClass
 * or ParseEnum, which read specifier lists and types through ParseSpecifiers and ParseType and
 * append the finished declaration to Result. Other tokens at file level are stepped over, so
 * ordinary C++ needs no grammar here. Problems are collected as text in Result, and scanning goes
 * on after them. The specifier lookups and the tooltip formatter work on plain data and need no
 * parser.
 */
#include "HeaderModel.h"
#include "Tokenizer.h"

#include <algorithm>
#include <sstream>

// Keys match without regard to case, and the first of several equal keys wins. The result points
// into Specifiers, so adding or removing entries can invalidate it.
const FSpecifier* FSpecifierList::Find(const std::string& Key) const
{
	for (const FSpecifier& Specifier : Specifiers)
	{
		// The sizes must be compared first: this form of std::equal reads Key.size() characters
		// from Specifier.Key without knowing where it ends. The casts keep negative char values
		// out of std::tolower, where they are undefined.
		if (Specifier.Key.size() == Key.size() &&
		    std::equal(Key.begin(), Key.end(), Specifier.Key.begin(),
		               [](char A, char B) { return std::tolower((unsigned char)A) == std::tolower((unsigned char)B); }))
		{
			return &Specifier;
		}
	}
	return nullptr;
}

// Unlike Find, this compares case exactly. An entry with an empty value still counts as present.
bool FSpecifierList::HasMeta(const std::string& Key) const
{
	for (const auto& Entry : Meta)
	{
		if (Entry.first == Key)
		{
			return true;
		}
	}
	return false;
}

// Keeps Meta free of duplicate keys: a repeated key takes the new value but stays at its first
// position, so the order is that of first appearance.
void FSpecifierList::SetMeta(const std::string& Key, const std::string& Value)
{
	for (auto& Entry : Meta)
	{
		if (Entry.first == Key)
		{
			Entry.second = Value;
			return;
		}
	}
	Meta.emplace_back(Key, Value);
}

std::string FormatCommentForToolTip(const std::string& Comment)
{
	if (Comment.empty())
	{
		return std::string();
	}
	std::vector<std::string> Lines;
	std::stringstream Stream(Comment);
	std::string Line;
	while (std::getline(Stream, Line))
	{
		Lines.push_back(Line);
	}
	auto Trim = [](std::string Text)
	{
		// '\r' counts as blank because getline splits at '\n' alone and leaves it on each line of
		// a CRLF comment.
		const size_t First = Text.find_first_not_of(" \t\r");
		if (First == std::string::npos)
		{
			return std::string();
		}
		const size_t Last = Text.find_last_not_of(" \t\r");
		return Text.substr(First, Last - First + 1);
	};
	std::vector<std::string> Out;
	for (std::string Text : Lines)
	{
		Text = Trim(Text);
		if (Text.rfind("//", 0) == 0)
		{
			Text = Text.substr(2);
			// Tested before trimming, so the '~' must follow the slashes directly. The line is
			// dropped whole and leaves no blank line behind.
			if (!Text.empty() && Text[0] == '~')
			{
				continue;
			}
		}
		else
		{
			if (Text.rfind("/**", 0) == 0)
			{
				Text = Text.substr(3);
			}
			else if (Text.rfind("/*", 0) == 0)
			{
				Text = Text.substr(2);
			}
			const size_t End = Text.rfind("*/");
			if (End != std::string::npos && End + 2 == Text.size())
			{
				Text = Text.substr(0, End);
			}
			Text = Trim(Text);
			while (!Text.empty() && Text[0] == '*')
			{
				Text = Text.substr(1);
			}
		}
		Out.push_back(Trim(Text));
	}
	while (!Out.empty() && Out.front().empty())
	{
		Out.erase(Out.begin());
	}
	while (!Out.empty() && Out.back().empty())
	{
		Out.pop_back();
	}
	std::string Result;
	for (size_t Index = 0; Index < Out.size(); ++Index)
	{
		if (Index)
		{
			Result += "\n";
		}
		Result += Out[Index];
	}
	return Result;
}

namespace
{
	// Removes the outer quotes of a string token and resolves escapes. Text without an opening
	// quote comes back unchanged, so callers may pass any token.
	std::string Unquote(const std::string& Text)
	{
		if (Text.size() < 2 || Text.front() != '"')
		{
			return Text;
		}
		std::string Result;
		for (size_t Index = 1; Index + 1 < Text.size(); ++Index)
		{
			char C = Text[Index];
			// The bound keeps the escaped character inside the quotes: a backslash directly before
			// the last character is copied as it is, and the closing quote is never read as its
			// partner.
			if (C == '\\' && Index + 2 < Text.size())
			{
				const char Next = Text[++Index];
				switch (Next)
				{
				case 'n':
					C = '\n';
					break;
				case 't':
					C = '\t';
					break;
				case 'r':
					C = '\r';
					break;
				// Other escapes stand for the character itself, which covers \" and \\.
				default:
					C = Next;
					break;
				}
			}
			Result += C;
		}
		return Result;
	}

	// Holds the state of one pass over one header. Tokens is not changed after construction, so
	// the token references held by the parse methods stay valid while Position moves.
	class FParser
	{
	public:
		FParser(const std::string& Source, const std::string& InFileName)
		    : Tokens(Tokenize(Source)), FileName(InFileName)
		{
		}

		FHeaderDecl Run()
		{
			while (!AtEnd())
			{
				const FToken& Token = Peek();
				if (Token.Kind == ETokenKind::Identifier &&
				    (Token.Text == "UCLASS" || Token.Text == "USTRUCT" || Token.Text == "UENUM") && Peek(1).Is("("))
				{
					const size_t Start = Position;
					if (Token.Text == "UENUM")
					{
						ParseEnum();
					}
					else
					{
						ParseClass(Token.Text == "USTRUCT");
					}
					// Guarantees progress, so the loop ends even if a parse method were to consume
					// nothing.
					if (Position == Start)
					{
						++Position;
					}
					continue;
				}
				++Position;
			}
			// Moves the member out, so Run is meant to be called once per parser.
			return std::move(Result);
		}

	private:
		// Reading past the end yields the last token, so lookahead needs no bounds check. The
		// loops that wait for AtEnd depend on that last token being of kind End.
		const FToken& Peek(size_t Offset = 0) const
		{
			const size_t Index = std::min(Position + Offset, Tokens.size() - 1);
			return Tokens[Index];
		}
		const FToken& Next() { return Tokens[std::min(Position++, Tokens.size() - 1)]; }
		bool AtEnd() const { return Peek().Kind == ETokenKind::End; }

		void Error(int Line, const std::string& Message)
		{
			Result.Errors.push_back(FileName + "(" + std::to_string(Line) + "): error: " + Message);
		}
		void Warning(int Line, const std::string& Message)
		{
			Result.Warnings.push_back(FileName + "(" + std::to_string(Line) + "): warning: " + Message);
		}

		// On a mismatch it reports the error and leaves Position where it is, so the caller
		// decides whether to give up or go on from the same token.
		bool Expect(const char* Text)
		{
			if (Peek().Is(Text))
			{
				++Position;
				return true;
			}
			Error(Peek().Line, std::string("expected '") + Text + "' but found '" + Peek().Text + "'");
			return false;
		}

		// Skips a balanced group starting at an opening symbol.
		void SkipBalanced(const char* Open, const char* Close)
		{
			int Depth = 0;
			while (!AtEnd())
			{
				const FToken& Token = Next();
				if (Token.Is(Open))
				{
					++Depth;
				}
				else if (Token.Is(Close))
				{
					if (--Depth == 0)
					{
						return;
					}
				}
			}
		}

		// A value of a specifier: a token, a dotted/negative run of tokens, or a parenthesised list.
		std::string ParseValueText()
		{
			std::string Text;
			int Depth = 0;
			while (!AtEnd())
			{
				const FToken& Token = Peek();
				if (Depth == 0 && (Token.Is(",") || Token.Is(")")))
				{
					break;
				}
				if (Token.Is("("))
				{
					++Depth;
				}
				else if (Token.Is(")"))
				{
					--Depth;
				}
				Text += Token.Kind == ETokenKind::String ? Unquote(Token.Text) : Token.Text;
				++Position;
			}
			return Text;
		}

		// Reads "(A, B=C, D=(E, F), meta=(...))" into List; Position is on the '('.
		void ParseSpecifiers(FSpecifierList& List, bool bAllMeta)
		{
			if (!Expect("("))
			{
				return;
			}
			while (!AtEnd() && !Peek().Is(")"))
			{
				if (Peek().Is(","))
				{
					++Position;
					continue;
				}
				FSpecifier Specifier;
				Specifier.Key = Next().Text;
				if (Specifier.Key.size() >= 2 && Specifier.Key.front() == '"')
				{
					Specifier.Key = Unquote(Specifier.Key);
				}
				if (Peek().Is("="))
				{
					++Position;
					Specifier.bHasValue = true;
					if (Peek().Is("("))
					{
						// A nested meta list is read by recursion and merged into List.Meta. The
						// continue skips the push below, so "meta" itself never shows up as a
						// specifier.
						if (!bAllMeta && (Specifier.Key == "meta" || Specifier.Key == "Meta"))
						{
							FSpecifierList Inner;
							ParseSpecifiers(Inner, true);
							for (const auto& Entry : Inner.Meta)
							{
								List.SetMeta(Entry.first, Entry.second);
							}
							continue;
						}
						++Position;
						while (!AtEnd() && !Peek().Is(")"))
						{
							if (Peek().Is(","))
							{
								++Position;
								continue;
							}
							Specifier.Values.push_back(ParseValueText());
						}
						Expect(")");
						// The list form fills both fields: D=(E, F) gives Values {"E", "F"} and
						// Value "E F".
						std::string Joined;
						for (const std::string& Value : Specifier.Values)
						{
							Joined += (Joined.empty() ? "" : " ") + Value;
						}
						Specifier.Value = Joined;
					}
					else
					{
						Specifier.Value = ParseValueText();
						Specifier.Values.push_back(Specifier.Value);
					}
				}
				if (bAllMeta)
				{
					List.SetMeta(Specifier.Key, Specifier.Value);
				}
				else
				{
					List.Specifiers.push_back(Specifier);
				}
			}
			Expect(")");
		}

		// Parses a type at Position (after optional const / elaborated keywords).
		bool ParseType(FTypeRef& Type)
		{
			while (Peek().Is("const") || Peek().Is("class") || Peek().Is("struct") || Peek().Is("enum") ||
			       Peek().Is("mutable") || Peek().Is("typename") || Peek().Is("volatile"))
			{
				++Position;
			}
			if (Peek().Is("unsigned") || Peek().Is("signed"))
			{
				const bool bUnsigned = Peek().Is("unsigned");
				++Position;
				// A bare "unsigned" means "unsigned int"; a following int, char, short or long
				// replaces the default.
				std::string Base = "int";
				if (Peek().Is("int") || Peek().Is("char") || Peek().Is("short") || Peek().Is("long"))
				{
					Base = Next().Text;
				}
				Type.Name = Type.QualifiedName = (bUnsigned ? "unsigned " : "signed ") + Base;
			}
			else
			{
				if (Peek().Is("::"))
				{
					++Position;
				}
				if (Peek().Kind != ETokenKind::Identifier)
				{
					return false;
				}
				Type.Name = Next().Text;
				Type.QualifiedName = Type.Name;
				// Name ends up as the last part and QualifiedName as the whole path: Ns::EFoo
				// gives "EFoo" and "Ns::EFoo". A leading "::" is not kept.
				while (Peek().Is("::") && Peek(1).Kind == ETokenKind::Identifier)
				{
					Position++;
					Type.Name = Next().Text;
					Type.QualifiedName += "::" + Type.Name;
				}
				if (Peek().Is("<"))
				{
					++Position;
					// Args receives type arguments only. In TArray<int, TInlineAllocator<4>> the
					// outer type gets two arguments, while TInlineAllocator gets none because 4 is
					// not a type. Nested lists need each '>' to be a token of its own.
					while (!AtEnd() && !Peek().Is(">"))
					{
						if (Peek().Is(","))
						{
							++Position;
							continue;
						}
						FTypeRef Arg;
						if (!ParseType(Arg))
						{
							// A non-type argument (allocator sizes ...): skip to the next ',' or '>'.
							while (!AtEnd() && !Peek().Is(",") && !Peek().Is(">"))
							{
								++Position;
							}
							continue;
						}
						Type.Args.push_back(Arg);
					}
					Expect(">");
				}
			}
			// Counts stars, so UObject** has depth 2. A const among them is consumed but not
			// recorded.
			while (Peek().Is("*") || Peek().Is("&") || Peek().Is("const"))
			{
				if (Peek().Is("*"))
				{
					++Type.PointerDepth;
				}
				else if (Peek().Is("&"))
				{
					Type.bReference = true;
				}
				++Position;
			}
			return true;
		}

		// Moves past the end of the declaration that starts at Position: a ';' at depth 0 or a
		// balanced { } body (functions).
		void SkipDeclaration(bool bStopAfterBody)
		{
			int Depth = 0;
			while (!AtEnd())
			{
				const FToken& Token = Peek();
				if (Token.Is("(") || Token.Is("["))
				{
					++Depth;
				}
				else if (Token.Is(")") || Token.Is("]"))
				{
					--Depth;
				}
				else if (Token.Is("{"))
				{
					// Braces inside parentheses, such as a default argument of {}, do not count as
					// a body because Depth is above 0 there.
					if (Depth == 0 && bStopAfterBody)
					{
						SkipBalanced("{", "}");
						if (Peek().Is(";"))
						{
							++Position;
						}
						return;
					}
					SkipBalanced("{", "}");
					continue;
				}
				else if (Token.Is(";") && Depth == 0)
				{
					++Position;
					return;
				}
				else if (Token.Is("}") && Depth == 0)
				{
					return;
				}
				++Position;
			}
		}

		void ParseProperty(FClassDecl& Class, const std::string& Access)
		{
			FPropertyDecl Property;
			const FToken& Marker = Next();
			// The comment is taken from the marker token, so it is the one written before
			// UPROPERTY, not one between the macro and the type.
			Property.Comment = Marker.Comment;
			Property.Line = Marker.Line;
			Property.Access = Access;
			if (Peek().Is("("))
			{
				ParseSpecifiers(Property.Specifiers, false);
			}
			const size_t DeclStart = Position;
			if (!ParseType(Property.Type) || Peek().Kind != ETokenKind::Identifier)
			{
				Warning(Property.Line, "cannot read the declaration after UPROPERTY; property skipped");
				// ParseType may have moved some way into the declaration, so skipping restarts
				// from its first token to count brackets correctly.
				Position = DeclStart;
				SkipDeclaration(false);
				return;
			}
			Property.Name = Next().Text;
			if (Peek().Is("["))
			{
				++Position;
				while (!AtEnd() && !Peek().Is("]"))
				{
					// The dimension is kept as unevaluated source text without spaces: [MAX + 1]
					// becomes "MAX+1".
					Property.ArrayDim += Next().Text;
				}
				Expect("]");
			}
			if (Peek().Is(":") && Peek(1).Kind == ETokenKind::Number)
			{
				Property.bBitfield = true;
				if (Peek(1).Text != "1")
				{
					// A wrong width is an error, yet the property is still recorded and parsing
					// continues.
					Error(Property.Line, "bit-field properties must be one bit wide");
				}
				Position += 2;
			}
			// Steps over any initializer up to and including the ';'.
			SkipDeclaration(false);
			Class.Properties.push_back(Property);
		}

		void ParseFunction(FClassDecl& Class, const std::string& Access)
		{
			FFunctionDecl Function;
			const FToken& Marker = Next();
			Function.Comment = Marker.Comment;
			Function.Line = Marker.Line;
			Function.Access = Access;
			if (Peek().Is("("))
			{
				ParseSpecifiers(Function.Specifiers, false);
			}
			// The name is the identifier before the first '(' of the declaration.
			int Depth = 0;
			// Separates a const before the parameters, which belongs to the return type, from one
			// after them, which makes the method const. For "virtual const int* Get(int Index)
			// const;" bVirtual is set, Get is the name since '(' follows it, and the last const
			// sets bConst.
			bool bAfterParameters = false;
			while (!AtEnd())
			{
				const FToken& Token = Peek();
				if (Depth == 0 && !bAfterParameters)
				{
					if (Token.Is("static"))
					{
						Function.bStatic = true;
					}
					else if (Token.Is("virtual"))
					{
						Function.bVirtual = true;
					}
					else if (Token.Kind == ETokenKind::Identifier && Peek(1).Is("(") && Function.Name.empty())
					{
						Function.Name = Token.Text;
					}
				}
				if (Token.Is("("))
				{
					++Depth;
				}
				else if (Token.Is(")"))
				{
					if (--Depth == 0)
					{
						bAfterParameters = true;
					}
				}
				else if (Depth == 0 && bAfterParameters && Token.Is("const"))
				{
					Function.bConst = true;
				}
				else if (Depth == 0 && (Token.Is(";") || Token.Is("{") || Token.Is("=")))
				{
					break;
				}
				++Position;
			}
			// Done before the checks below so that a rejected function also leaves Position behind
			// its declaration. The scan above stopped at ';', '{' or '=', which this call still
			// has to consume.
			SkipDeclaration(true);
			if (Function.Name.empty())
			{
				Warning(Function.Line, "cannot read the declaration after UFUNCTION; function skipped");
				return;
			}
			if (Function.Specifiers.Has("BlueprintImplementableEvent") ||
			    Function.Specifiers.Has("BlueprintNativeEvent"))
			{
				Error(Function.Line,
				      "blueprint events (BlueprintImplementableEvent, BlueprintNativeEvent) are not supported: " +
				          Function.Name);
				return;
			}
			Class.Functions.push_back(Function);
		}

		void ParseClass(bool bIsStruct)
		{
			FClassDecl Class;
			Class.bIsStruct = bIsStruct;
			const FToken& Marker = Next();
			Class.Comment = Marker.Comment;
			Class.Line = Marker.Line;
			ParseSpecifiers(Class.Specifiers, false);
			if (!Peek().Is(bIsStruct ? "struct" : "class"))
			{
				// USTRUCT() also allows "class"; UCLASS() also allows "struct" in a few engine headers.
				if (!(Peek().Is("struct") || Peek().Is("class")))
				{
					Error(Peek().Line,
					      std::string("expected '") + (bIsStruct ? "struct" : "class") + "' after " + Marker.Text);
					return;
				}
			}
			++Position;
			// Any identifier followed by another one is a prefix, not the name. In "class GAME_API
			// UFoo : public UObject" GAME_API is consumed, and UFoo stops the loop because ':'
			// follows.
			while (Peek().Kind == ETokenKind::Identifier && Peek(1).Kind == ETokenKind::Identifier)
			{
				const std::string& Word = Peek().Text;
				if (Word.size() > 4 && Word.compare(Word.size() - 4, 4, "_API") == 0)
				{
					// NO_API has the suffix but does not count as an export macro.
					Class.bHasApiMacro = Word != "NO_API";
				}
				++Position;
			}
			if (Peek().Kind != ETokenKind::Identifier)
			{
				Error(Peek().Line, "expected the type name");
				return;
			}
			Class.Name = Next().Text;
			if (Peek().Is("final"))
			{
				++Position;
			}
			if (Peek().Is(":"))
			{
				++Position;
				while (Peek().Is("public") || Peek().Is("protected") || Peek().Is("private") || Peek().Is("virtual"))
				{
					++Position;
				}
				FTypeRef Base;
				if (ParseType(Base))
				{
					// The first base alone becomes SuperName, without template arguments; further
					// bases are skipped up to the '{'.
					Class.SuperName = Base.QualifiedName;
				}
				while (!AtEnd() && !Peek().Is("{"))
				{
					++Position;
				}
			}
			if (!Peek().Is("{"))
			{
				Error(Peek().Line, "expected the body of " + Class.Name);
				return;
			}
			++Position;
			// Access follows the marker macro, not the class or struct keyword that was accepted
			// after it.
			std::string Access = bIsStruct ? "public" : "private";
			int Depth = 1;
			while (!AtEnd() && Depth > 0)
			{
				const FToken& Token = Peek();
				if (Token.Is("{"))
				{
					++Depth;
					++Position;
					continue;
				}
				if (Token.Is("}"))
				{
					--Depth;
					++Position;
					continue;
				}
				// Only tokens directly in the class body are examined. Inline function bodies and
				// nested types raise Depth and are passed over, so their contents cannot be taken
				// for members.
				if (Depth != 1)
				{
					++Position;
					continue;
				}
				if ((Token.Is("public") || Token.Is("protected") || Token.Is("private")) && Peek(1).Is(":"))
				{
					Access = Token.Text;
					Position += 2;
					continue;
				}
				if (Token.Is("GENERATED_BODY") || Token.Is("GENERATED_UCLASS_BODY") ||
				    Token.Is("GENERATED_USTRUCT_BODY"))
				{
					// The body macro also changes the access of the members after it: public for
					// the legacy form, private for other UCLASS bodies, unchanged for USTRUCT. The
					// legacy form counts as having a user constructor even if none is found.
					Class.GeneratedBodyLine = Token.Line;
					Class.bLegacyBody = Token.Is("GENERATED_UCLASS_BODY");
					if (Class.bLegacyBody)
					{
						Access = "public";
						Class.bHasUserConstructor = true;
					}
					else if (!bIsStruct)
					{
						Access = "private";
					}
					++Position;
					if (Peek().Is("("))
					{
						SkipBalanced("(", ")");
					}
					continue;
				}
				if (Token.Is("UPROPERTY") && Peek(1).Is("("))
				{
					ParseProperty(Class, Access);
					continue;
				}
				if (Token.Is("UFUNCTION") && Peek(1).Is("("))
				{
					ParseFunction(Class, Access);
					continue;
				}
				// The class name before '(' is taken as a constructor unless '~' or '::' precedes
				// it.
				if (Token.Kind == ETokenKind::Identifier && Token.Text == Class.Name && Peek(1).Is("(") &&
				    !(Position > 0 && (Tokens[Position - 1].Is("~") || Tokens[Position - 1].Is("::"))))
				{
					Class.bHasUserConstructor = true;
					size_t Scan = Position + 2;
					bool bInitializer = false;
					bool bDefaultArgument = false;
					bool bEmpty = Tokens[Scan].Is(")") || (Tokens[Scan].Is("void") && Tokens[Scan + 1].Is(")"));
					// Looks ahead from just past the '(' without moving Position. For (const
					// FObjectInitializer& I = FObjectInitializer::Get()) it sets both flags; the
					// depth test ignores any '=' inside nested parentheses.
					for (int ParenDepth = 1; Scan < Tokens.size() && ParenDepth > 0; ++Scan)
					{
						if (Tokens[Scan].Is("("))
						{
							++ParenDepth;
						}
						else if (Tokens[Scan].Is(")"))
						{
							--ParenDepth;
						}
						else if (Tokens[Scan].Is("FObjectInitializer"))
						{
							bInitializer = true;
						}
						else if (Tokens[Scan].Is("=") && ParenDepth == 1)
						{
							bDefaultArgument = true;
						}
					}
					if (bEmpty)
					{
						Class.bHasDefaultConstructor = true;
					}
					if (bInitializer)
					{
						Class.bHasInitializerConstructor = true;
						// Or-ed so that a later constructor declaration without a default does not
						// clear the flag.
						Class.bInitializerHasDefault = Class.bInitializerHasDefault || bDefaultArgument;
					}
				}
				++Position;
			}
			// Zero means that no body macro was seen; such a type is reported and left out of
			// Result.
			if (Class.GeneratedBodyLine == 0)
			{
				Error(Class.Line, Class.Name + " has no GENERATED_BODY()");
				return;
			}
			Result.Types.push_back(Class);
		}

		void ParseEnum()
		{
			FEnumDecl Enum;
			const FToken& Marker = Next();
			Enum.Comment = Marker.Comment;
			Enum.Line = Marker.Line;
			ParseSpecifiers(Enum.Specifiers, false);
			if (Peek().Is("namespace"))
			{
				Error(Peek().Line, "namespaced enums are not supported; use enum class");
				return;
			}
			if (!Expect("enum"))
			{
				return;
			}
			if (Peek().Is("class") || Peek().Is("struct"))
			{
				Enum.bScoped = true;
				++Position;
			}
			if (Peek().Kind != ETokenKind::Identifier)
			{
				Error(Peek().Line, "expected the enum name");
				return;
			}
			Enum.Name = Next().Text;
			if (Peek().Is(":"))
			{
				++Position;
				FTypeRef Underlying;
				ParseType(Underlying);
				Enum.UnderlyingType = Underlying.QualifiedName;
			}
			if (!Expect("{"))
			{
				return;
			}
			while (!AtEnd() && !Peek().Is("}"))
			{
				// Also accepts a trailing comma without creating an empty entry.
				if (Peek().Is(","))
				{
					++Position;
					continue;
				}
				if (Peek().Kind != ETokenKind::Identifier)
				{
					Error(Peek().Line, "unexpected '" + Peek().Text + "' in enum " + Enum.Name);
					SkipBalanced("{", "}");
					return;
				}
				FEnumEntryDecl Entry;
				Entry.Comment = Peek().Comment;
				Entry.Name = Next().Text;
				int Depth = 0;
				while (!AtEnd())
				{
					const FToken& Token = Peek();
					// Depth keeps commas inside a value expression, as in A = F(1, 2), from ending
					// the entry. The value itself is skipped and not stored.
					if (Depth == 0 && (Token.Is(",") || Token.Is("}")))
					{
						break;
					}
					if (Token.Is("UMETA") && Peek(1).Is("("))
					{
						// Moves onto the '(' that ParseSpecifiers expects. The items land in
						// Meta.Meta because bAllMeta is true.
						++Position;
						FSpecifierList Meta;
						ParseSpecifiers(Meta, true);
						Entry.Meta = Meta;
						continue;
					}
					if (Token.Is("("))
					{
						++Depth;
					}
					else if (Token.Is(")"))
					{
						--Depth;
					}
					++Position;
				}
				Enum.Entries.push_back(Entry);
			}
			Expect("}");
			Result.Enums.push_back(Enum);
		}

		std::vector<FToken> Tokens;
		// Index of the next unread token. It may run past the end, which Peek and Next clamp.
		size_t Position = 0;
		std::string FileName;
		FHeaderDecl Result;
	};
} // namespace

FHeaderDecl ParseHeader(const std::string& Source, const std::string& FileName)
{
	FParser Parser(Source, FileName);
	return Parser.Run();
}
