/*
 * Turns JSON text into a tree of FJson values and back. ParseJson runs FJsonReader, a
 * recursive-descent parser whose methods share one position in the text and return false as soon
 * as one of them fails. WriteJson walks the tree recursively and appends to a single string, and
 * WriteJsonLine strips the layout from that result. An FJson carries storage for every kind of
 * value, and its type tag tells which one counts.
 */
#include "ServerJson.h"

#include "ServerText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace VantrixServer
{
	FJson FJson::MakeArray()
	{
		FJson Value;
		Value.Type = EJsonType::Array;
		return Value;
	}

	FJson FJson::MakeObject()
	{
		FJson Value;
		Value.Type = EJsonType::Object;
		return Value;
	}

	const FJson* FJson::Find(const std::string& Name) const
	{
		if (Type != EJsonType::Object)
		{
			return nullptr;
		}
		for (const auto& Member : Object)
		{
			if (Member.first == Name)
			{
				return &Member.second;
			}
		}
		return nullptr;
	}

	// Searches linearly, because members are kept in order in a vector. A replaced member keeps
	// its old place. The returned reference is good only until another member is added, since the
	// vector may then move its elements.
	FJson& FJson::Set(const std::string& Name, FJson Value)
	{
		if (Type == EJsonType::Null)
		{
			Type = EJsonType::Object;
		}
		for (auto& Member : Object)
		{
			if (Member.first == Name)
			{
				Member.second = std::move(Value);
				return Member.second;
			}
		}
		Object.emplace_back(Name, std::move(Value));
		return Object.back().second;
	}

	FJson& FJson::Push(FJson Value)
	{
		if (Type == EJsonType::Null)
		{
			Type = EJsonType::Array;
		}
		Array.push_back(std::move(Value));
		return Array.back();
	}

	namespace
	{
		// Bounds the recursion of ReadValue, ReadArray and ReadObject so that deeply nested text
		// cannot exhaust the stack. The outermost value has depth 0, so a value at depth 200 is
		// still read and one at 201 is refused.
		constexpr int MaxDepth = 200;

		// Each Read method starts with Pos on the first character of its item and leaves it just
		// behind the item on success. After a failure Pos and the output value are not meaningful.
		// The reader keeps a reference to the text, so the text must outlive it.
		class FJsonReader
		{
		public:
			explicit FJsonReader(const std::string& InText) : Text(InText) {}

			bool ReadDocument(FJson& OutValue, std::string& OutError)
			{
				SkipSpace();
				if (!ReadValue(OutValue, 0))
				{
					OutError = Describe();
					return false;
				}
				SkipSpace();
				if (Pos != Text.size())
				{
					Fail("unexpected text after the value");
					OutError = Describe();
					return false;
				}
				return true;
			}

		private:
			const std::string& Text;
			size_t Pos = 0;
			std::string Fault;
			size_t FaultPos = 0;

			// Keeps the first fault only, together with its position. It returns false so that
			// callers can fail and leave in one statement.
			bool Fail(const char* Why)
			{
				if (Fault.empty())
				{
					Fault = Why;
					FaultPos = Pos;
				}
				return false;
			}

			std::string Describe() const
			{
				size_t Line = 1;
				size_t Column = 1;
				for (size_t i = 0; i < FaultPos && i < Text.size(); ++i)
				{
					if (Text[i] == '\n')
					{
						++Line;
						Column = 1;
					}
					else
					{
						++Column;
					}
				}
				return "line " + std::to_string(Line) + ", column " + std::to_string(Column) + ": " + Fault;
			}

			void SkipSpace()
			{
				while (Pos < Text.size() &&
				       (Text[Pos] == ' ' || Text[Pos] == '\t' || Text[Pos] == '\n' || Text[Pos] == '\r'))
				{
					++Pos;
				}
			}

			// Compares only the word's own length. For "truex" it succeeds and leaves the x, which
			// the caller then rejects as unexpected text.
			bool ReadWord(const char* Word)
			{
				const std::string W(Word);
				if (Text.compare(Pos, W.size(), W) != 0)
				{
					return Fail("unknown word");
				}
				Pos += W.size();
				return true;
			}

			// The first character alone decides the kind. Whatever starts no other kind goes to
			// ReadNumber, which reports "expected a value" when it finds no digit.
			bool ReadValue(FJson& OutValue, int Depth)
			{
				if (Depth > MaxDepth)
				{
					return Fail("nested too deeply");
				}
				if (Pos >= Text.size())
				{
					return Fail("unexpected end of text");
				}
				const char C = Text[Pos];
				if (C == '{')
				{
					return ReadObject(OutValue, Depth);
				}
				if (C == '[')
				{
					return ReadArray(OutValue, Depth);
				}
				if (C == '"')
				{
					std::string S;
					if (!ReadString(S))
					{
						return false;
					}
					OutValue = FJson(std::move(S));
					return true;
				}
				if (C == 't')
				{
					OutValue = FJson(true);
					return ReadWord("true");
				}
				if (C == 'f')
				{
					OutValue = FJson(false);
					return ReadWord("false");
				}
				if (C == 'n')
				{
					OutValue = FJson();
					return ReadWord("null");
				}
				return ReadNumber(OutValue);
			}

			bool ReadNumber(FJson& OutValue)
			{
				const size_t Start = Pos;
				if (Pos < Text.size() && Text[Pos] == '-')
				{
					++Pos;
				}
				auto Digits = [this]()
				{
					const size_t From = Pos;
					while (Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '9')
					{
						++Pos;
					}
					return Pos > From;
				};
				if (!Digits())
				{
					// Steps back over a lone minus sign so that the fault points at the start of
					// the value.
					Pos = Start;
					return Fail("expected a value");
				}
				if (Pos < Text.size() && Text[Pos] == '.')
				{
					++Pos;
					if (!Digits())
					{
						return Fail("expected digits after the decimal point");
					}
				}
				if (Pos < Text.size() && (Text[Pos] == 'e' || Text[Pos] == 'E'))
				{
					++Pos;
					if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-'))
					{
						++Pos;
					}
					if (!Digits())
					{
						return Fail("expected digits in the exponent");
					}
				}
				// The slice has already passed the checks above, so strtod never gets to accept
				// its other forms, such as hexadecimal, "inf" or "nan".
				const std::string Slice = Text.substr(Start, Pos - Start);
				OutValue = FJson(std::strtod(Slice.c_str(), nullptr));
				return true;
			}

			bool ReadHex4(uint32_t& Out)
			{
				if (Pos + 4 > Text.size())
				{
					return Fail("short \\u escape");
				}
				Out = 0;
				for (int i = 0; i < 4; ++i)
				{
					const int Digit = HexDigitValue(Text[Pos++]);
					if (Digit < 0)
					{
						return Fail("bad \\u escape");
					}
					Out = (Out << 4) | uint32_t(Digit);
				}
				return true;
			}

			// Encodes one code point in one to four bytes, six bits in each byte after the first.
			// 0xE9 takes the second branch: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
			static void AppendUtf8(std::string& Out, uint32_t Code)
			{
				if (Code < 0x80)
				{
					Out += char(Code);
				}
				else if (Code < 0x800)
				{
					Out += char(0xC0 | (Code >> 6));
					Out += char(0x80 | (Code & 0x3F));
				}
				else if (Code < 0x10000)
				{
					Out += char(0xE0 | (Code >> 12));
					Out += char(0x80 | ((Code >> 6) & 0x3F));
					Out += char(0x80 | (Code & 0x3F));
				}
				else
				{
					Out += char(0xF0 | (Code >> 18));
					Out += char(0x80 | ((Code >> 12) & 0x3F));
					Out += char(0x80 | ((Code >> 6) & 0x3F));
					Out += char(0x80 | (Code & 0x3F));
				}
			}

			// Expects Pos on the opening quote, which it skips without checking. It appends to
			// Out, so callers pass an empty string.
			bool ReadString(std::string& Out)
			{
				++Pos;
				while (true)
				{
					if (Pos >= Text.size())
					{
						return Fail("unterminated string");
					}
					const char C = Text[Pos++];
					if (C == '"')
					{
						return true;
					}
					// The cast matters where char is signed: bytes from 0x80 up would otherwise be
					// negative and be refused as control characters.
					if (static_cast<unsigned char>(C) < 0x20)
					{
						return Fail("control character in a string");
					}
					if (C != '\\')
					{
						Out += C;
						continue;
					}
					if (Pos >= Text.size())
					{
						return Fail("unterminated string");
					}
					const char E = Text[Pos++];
					switch (E)
					{
					case '"':
					case '\\':
					case '/':
						Out += E;
						break;
					case 'b':
						Out += '\b';
						break;
					case 'f':
						Out += '\f';
						break;
					case 'n':
						Out += '\n';
						break;
					case 'r':
						Out += '\r';
						break;
					case 't':
						Out += '\t';
						break;
					case 'u':
					{
						uint32_t Code = 0;
						if (!ReadHex4(Code))
						{
							return false;
						}
						if (Code >= 0xD800 && Code < 0xDC00 && Text.compare(Pos, 2, "\\u") == 0)
						{
							Pos += 2;
							uint32_t Low = 0;
							if (!ReadHex4(Low))
							{
								return false;
							}
							if (Low < 0xDC00 || Low >= 0xE000)
							{
								return Fail("bad surrogate pair");
							}
							Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
						}
						AppendUtf8(Out, Code);
						break;
					}
					default:
						return Fail("unknown escape");
					}
				}
			}

			bool ReadArray(FJson& OutValue, int Depth)
			{
				++Pos;
				OutValue = FJson::MakeArray();
				SkipSpace();
				if (Pos < Text.size() && Text[Pos] == ']')
				{
					++Pos;
					return true;
				}
				while (true)
				{
					SkipSpace();
					FJson Item;
					// After a comma another item is required, so "[1,]" fails here with "expected
					// a value".
					if (!ReadValue(Item, Depth + 1))
					{
						return false;
					}
					OutValue.Push(std::move(Item));
					SkipSpace();
					if (Pos < Text.size() && Text[Pos] == ',')
					{
						++Pos;
						continue;
					}
					if (Pos < Text.size() && Text[Pos] == ']')
					{
						++Pos;
						return true;
					}
					return Fail("expected ',' or ']'");
				}
			}

			bool ReadObject(FJson& OutValue, int Depth)
			{
				++Pos;
				OutValue = FJson::MakeObject();
				SkipSpace();
				if (Pos < Text.size() && Text[Pos] == '}')
				{
					++Pos;
					return true;
				}
				while (true)
				{
					SkipSpace();
					if (Pos >= Text.size() || Text[Pos] != '"')
					{
						return Fail("expected a member name");
					}
					std::string Name;
					if (!ReadString(Name))
					{
						return false;
					}
					SkipSpace();
					if (Pos >= Text.size() || Text[Pos] != ':')
					{
						return Fail("expected ':'");
					}
					++Pos;
					SkipSpace();
					FJson Member;
					if (!ReadValue(Member, Depth + 1))
					{
						return false;
					}
					// A repeated name replaces the earlier value but keeps its place:
					// {"a":1,"b":2,"a":3} becomes a = 3, b = 2.
					OutValue.Set(Name, std::move(Member));
					SkipSpace();
					if (Pos < Text.size() && Text[Pos] == ',')
					{
						++Pos;
						continue;
					}
					if (Pos < Text.size() && Text[Pos] == '}')
					{
						++Pos;
						return true;
					}
					return Fail("expected ',' or '}'");
				}
			}
		};

		void WriteString(std::string& Out, const std::string& S)
		{
			Out += '"';
			for (const char C : S)
			{
				const unsigned char U = static_cast<unsigned char>(C);
				switch (C)
				{
				case '"':
					Out += "\\\"";
					break;
				case '\\':
					Out += "\\\\";
					break;
				case '\n':
					Out += "\\n";
					break;
				case '\r':
					Out += "\\r";
					break;
				case '\t':
					Out += "\\t";
					break;
				default:
					if (U < 0x20)
					{
						char Buffer[8];
						std::snprintf(Buffer, sizeof(Buffer), "\\u%04x", U);
						Out += Buffer;
					}
					else
					{
						Out += C;
					}
				}
			}
			Out += '"';
		}

		void WriteNumber(std::string& Out, double Value)
		{
			if (!std::isfinite(Value))
			{
				Out += "null";
				return;
			}
			char Buffer[32];
			// Below 2^53 a double holds whole numbers exactly, so they are written without a
			// fraction or exponent: 25.0 becomes 25.
			if (Value == std::floor(Value) && std::fabs(Value) < 9007199254740992.0)
			{
				std::snprintf(Buffer, sizeof(Buffer), "%.0f", Value);
			}
			else
			{
				// Seventeen significant digits are enough to read the same double back, at the
				// price of longer text: 0.1 becomes 0.10000000000000001.
				std::snprintf(Buffer, sizeof(Buffer), "%.17g", Value);
			}
			Out += Buffer;
		}

		// Writes no indentation before the value itself, because the caller has already placed the
		// cursor. Indent is the depth of the closing bracket; items and members sit one tab
		// deeper.
		void WriteValue(std::string& Out, const FJson& Value, int Indent)
		{
			const std::string Pad(size_t(Indent + 1), '\t');
			const std::string ClosePad(size_t(Indent), '\t');
			switch (Value.GetType())
			{
			case EJsonType::Null:
				Out += "null";
				break;
			case EJsonType::Bool:
				Out += Value.AsBool() ? "true" : "false";
				break;
			case EJsonType::Number:
				WriteNumber(Out, Value.AsNumber());
				break;
			case EJsonType::String:
				WriteString(Out, Value.AsString());
				break;
			case EJsonType::Array:
				if (Value.Items().empty())
				{
					Out += "[]";
					break;
				}
				Out += "[\n";
				for (size_t i = 0; i < Value.Items().size(); ++i)
				{
					Out += Pad;
					WriteValue(Out, Value.Items()[i], Indent + 1);
					Out += i + 1 < Value.Items().size() ? ",\n" : "\n";
				}
				Out += ClosePad + "]";
				break;
			case EJsonType::Object:
				if (Value.Members().empty())
				{
					Out += "{}";
					break;
				}
				Out += "{\n";
				for (size_t i = 0; i < Value.Members().size(); ++i)
				{
					Out += Pad;
					WriteString(Out, Value.Members()[i].first);
					Out += ": ";
					WriteValue(Out, Value.Members()[i].second, Indent + 1);
					Out += i + 1 < Value.Members().size() ? ",\n" : "\n";
				}
				Out += ClosePad + "}";
				break;
			}
		}
	} // namespace

	// On failure OutValue may already hold the part that was read, so use it only when this
	// returns true.
	bool ParseJson(const std::string& Text, FJson& OutValue, std::string& OutError)
	{
		FJsonReader Reader(Text);
		return Reader.ReadDocument(OutValue, OutError);
	}

	std::string WriteJson(const FJson& Value)
	{
		std::string Out;
		WriteValue(Out, Value, 0);
		Out += '\n';
		return Out;
	}

	// Only line breaks and tabs are removed, so the space after each colon stays: {"a": 1}.
	std::string WriteJsonLine(const FJson& Value)
	{
		// Strings escape their own line breaks and tabs, so every raw one is layout.
		std::string Out = WriteJson(Value);
		Out.erase(std::remove_if(Out.begin(), Out.end(), [](char C) { return C == '\n' || C == '\t'; }), Out.end());
		Out += '\n';
		return Out;
	}

	bool ReadTextFile(const std::string& Path, std::string& OutText)
	{
		std::ifstream File(Path, std::ios::binary);
		if (!File)
		{
			return false;
		}
		std::ostringstream Stream;
		Stream << File.rdbuf();
		// Only a read error on the file counts. An empty file sets the fail flag on Stream
		// instead, which is not looked at, so it yields an empty text and true.
		if (File.bad())
		{
			return false;
		}
		OutText = Stream.str();
		return true;
	}
} // namespace VantrixServer
