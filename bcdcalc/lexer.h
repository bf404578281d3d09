// lexer.h -- splits one calculator expression into tokens.
//
// Tokens: numbers, names, the operators + - * / ^ =, parentheses and the comma.  White space
// (blanks, tabs, line ends, form feeds) separates tokens and is otherwise ignored.  A character
// that starts no token becomes an Invalid token, so that the parser can say what it expected
// in its place.  Token texts are views into the line, which must outlive the tokens.
#ifndef BCDCALC_LEXER_H
#define BCDCALC_LEXER_H

#include <string>
#include <string_view>
#include <vector>

namespace bcdcalc {

enum class TokenKind {
    Number,   // digits and points, optionally followed by e or E, a sign and digits
    Name,     // a letter or '_', then letters, digits and '_'
    Plus,
    Minus,
    Star,
    Slash,
    Caret,
    Assign,   // '='
    LParen,
    RParen,
    Comma,
    Invalid,  // one byte that starts no token
    End,      // after the last token
};

struct Token {
    TokenKind kind;
    std::string_view text;  // the characters of the token (empty for End)
    int column;             // 1-based byte column of the first character
};

// Every token of line, ending with one End token whose column lies just past the line.
std::vector<Token> tokenize(std::string_view line);

// How a token is named in messages: "number '2.5'", "name 'x'", "'+'", "character '#'",
// "byte 0x07", "the end of the expression".  Texts are shown as quoted_word shows them: a
// long one cut short with "..." and its size.
std::string describe(const Token& token);

}  // namespace bcdcalc

#endif  // BCDCALC_LEXER_H
