// quoted_word.h -- internal: a word of input as an error message shows it.
//
// quoted_word(word, quote) is the word between two quote characters, safe to print on a
// terminal and short: every byte outside printable ASCII (0x20 to 0x7E) is written \xNN with
// two upper-case hex digits, a backslash as \\, so NUL bytes, escape sequences and an
// invisible byte-order mark show as what they are ("\xEF\xBB\xBF2").  A word of more than
// kQuotedWordLongest bytes shows its first kQuotedWordLongest bytes, then "...", and after
// the closing quote its size: '1234...' (10000000 bytes).  Header-only, so that the
// programs can use it whether they link the static or the shared library.
#ifndef BCDMATH_DECIMAL_QUOTED_WORD_H
#define BCDMATH_DECIMAL_QUOTED_WORD_H

#include <cstddef>
#include <string>
#include <string_view>

// Bytes of a word that a message shows before it cuts the word short.
constexpr std::size_t kQuotedWordLongest = 64;

inline std::string quoted_word(std::string_view word, char quote = '\'') {
    constexpr char kHex[] = "0123456789ABCDEF";
    const bool cut = word.size() > kQuotedWordLongest;
    const std::string_view shown = cut ? word.substr(0, kQuotedWordLongest) : word;
    std::string text(1, quote);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            text += "\\\\";
        } else if (byte >= 0x20 && byte <= 0x7E) {
            text += c;
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
        }
    }
    if (cut) text += "...";
    text += quote;
    if (cut) text += " (" + std::to_string(word.size()) + " bytes)";
    return text;
}

#endif  // BCDMATH_DECIMAL_QUOTED_WORD_H
