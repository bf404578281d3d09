// stdin_reader.cpp -- read_number_text and read_number: one word from standard input.
//
// A word is what the "%s" conversion reads: leading white space skipped, then every character
// up to the next white space or the end of input; the white space that ends it stays in the
// input.  The word is kept whole, whatever its length, and scanned over its full length: it is
// not cut to the number characters, so characters outside them are skipped by the scan
// instead of ending the number ("1x2" reads as 12).  When the input ends or fails before a
// word is read, nothing is written and the readers return 0.
#include <cctype>
#include <cstdio>
#include <string>

#include "decimal/conversion.h"

namespace {

// Reads the next word into word; false when no character of a word could be read.
bool read_word(std::string& word) {
    int c = std::getchar();
    while (c != EOF && std::isspace(c)) c = std::getchar();
    if (c == EOF) return false;
    word.clear();
    while (c != EOF && !std::isspace(c)) {
        word.push_back(static_cast<char>(c));
        c = std::getchar();
    }
    if (c != EOF) std::ungetc(c, stdin);
    return true;
}

}  // namespace

int read_number_text(char* canonical) {
    std::string word;
    if (!read_word(word)) return 0;
    scan_number_text(word.data(), word.size(), canonical);
    return 1;
}

int read_number(BcdNumber* out) {
    char canonical[BCD_TEXT_LENGTH + 1];
    if (!read_number_text(canonical)) return 0;
    pack_number_text(canonical, out);
    return 1;
}
