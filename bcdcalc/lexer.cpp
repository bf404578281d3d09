// lexer.cpp -- the calculator's tokenizer (see lexer.h).
#include "bcdcalc/lexer.h"

#include <cstdio>

#include "decimal/quoted_word.h"

namespace bcdcalc {

namespace {

// Plain ASCII ranges rather than the cctype functions: the answer depends on no locale, and a
// negative char (a byte from 0x80 up) is simply in no class.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || is_digit(c); }
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Length of the number starting at line[i]: a run of digits and points, then an exponent
// part (e or E, an optional sign, at least one digit) when one follows.  Without a digit
// after the letter and sign the letter is not part of the number ("2e" is 2 and the name e).
std::size_t number_length(std::string_view line, std::size_t i) {
    // Points are not counted, so "1.2.3" is one token of length 5.
    std::size_t j = i;
    while (j < line.size() && (is_digit(line[j]) || line[j] == '.')) ++j;
    if (j < line.size() && (line[j] == 'e' || line[j] == 'E')) {
        // k looks ahead and j moves only once a digit is found: "1.5e-3" has length 6, while "2e+"
        // has length 1 and leaves the name e and a plus.
        std::size_t k = j + 1;
        if (k < line.size() && (line[k] == '+' || line[k] == '-')) ++k;
        if (k < line.size() && is_digit(line[k])) {
            while (k < line.size() && is_digit(line[k])) ++k;
            j = k;
        }
    }
    return j - i;
}

// A sign is a token of its own: "-2" gives Minus and then Number.
TokenKind single_character_kind(char c) {
    switch (c) {
        case '+': return TokenKind::Plus;
        case '-': return TokenKind::Minus;
        case '*': return TokenKind::Star;
        case '/': return TokenKind::Slash;
        case '^': return TokenKind::Caret;
        case '=': return TokenKind::Assign;
        case '(': return TokenKind::LParen;
        case ')': return TokenKind::RParen;
        case ',': return TokenKind::Comma;
        default: return TokenKind::Invalid;
    }
}

}  // namespace

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        const int column = static_cast<int>(i) + 1;
        if (is_space(c)) {
            ++i;
        } else if (is_digit(c) || c == '.') {
            // At least 1, as the character here is a digit or a point, so the loop moves on. No
            // blank is needed after a number: "2x" gives 2 and the name x.
            const std::size_t n = number_length(line, i);
            tokens.push_back({TokenKind::Number, line.substr(i, n), column});
            i += n;
        } else if (is_name_start(c)) {
            std::size_t j = i + 1;
            while (j < line.size() && is_name_char(line[j])) ++j;
            tokens.push_back({TokenKind::Name, line.substr(i, j - i), column});
            i = j;
        } else {
            // One byte at a time, so a multibyte character gives one Invalid token per byte.
            tokens.push_back({single_character_kind(c), line.substr(i, 1), column});
            ++i;
        }
    }
    // Added for an empty line too, at column 1, so the result is never empty.
    tokens.push_back({TokenKind::End, std::string_view(), static_cast<int>(line.size()) + 1});
    return tokens;
}

std::string describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::Number: return "number " + quoted_word(token.text);
        case TokenKind::Name: return "name " + quoted_word(token.text);
        case TokenKind::End: return "the end of the expression";
        case TokenKind::Invalid: {
            // Unsigned, so that bytes from 0x80 up compare and print as 0x80 to 0xFF. An Invalid
            // token from tokenize has exactly one byte, so text[0] exists.
            const auto byte = static_cast<unsigned char>(token.text[0]);
            if (byte >= 0x21 && byte <= 0x7E) return "character '" + std::string(token.text) + "'";
            char hex[16];
            std::snprintf(hex, sizeof hex, "byte 0x%02X", static_cast<unsigned>(byte));
            return hex;
        }
        // The operators, parentheses and comma, whose text is a single known character.
        default: return "'" + std::string(token.text) + "'";
    }
}

}  // namespace bcdcalc
