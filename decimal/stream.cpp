// stream.cpp -- stream insertion and extraction of Decimal.
//
// Insertion writes format_display's text (the display digits, rounded half up through the
// engine's registers) as plain text with no line end.  Extraction reads one word, of any
// length, with the stream's own word extraction and stores parse_number's value of it: the
// word is cut to its leading run of number characters.  When no word can be read the stream
// is left failed by the word extraction and the target keeps its value.
#include <istream>
#include <ostream>
#include <string>

#include "decimal/conversion.h"
#include "decimal/decimal.h"

std::ostream& operator<<(std::ostream& out, Decimal x) {
    char text[BCD_OUTPUT_BUFFER];
    format_display(&x.bcd(), text);
    return out << text;
}

std::istream& operator>>(std::istream& in, Decimal& x) {
    std::string word;
    if (in >> word) parse_number(word.c_str(), &x.bcd());
    return in;
}
