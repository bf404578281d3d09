// batch_reader.h -- reading the polynomials of one batch input, one record at a time.
//
// Each polynomial begins on a new line, in one of two forms:
//   - its order (an integer, 1 to 10000) as the first word of the line, then its n + 1
//     coefficient words (coefficient_word.h), highest power first, separated by blanks; they
//     may go on over the following lines, and the line where the last coefficient stands ends
//     the polynomial: another word there is an error;
//   - an expression in x or z (polynomial_expression.h): a line whose text before any "#"
//     holds the letter x or z (no coefficient word has either) is one polynomial, ending at
//     the end of its line: (x-1)^5*(x+2), 3x^2 - 2i x + 1/3.  Its faults name their column,
//     counted in bytes from the start of the line.
// Blank lines are skipped, "#" starts a comment that runs to the end of its line, a line ends
// with LF, CR or CR LF, and a byte-order mark at the very start of the input is skipped (the
// columns count from after it).
//
// A record carries the polynomial or what was wrong with it:
//   - an order that is not an integer or out of range;
//   - a coefficient that is not a number or out of range;
//   - a word after the last coefficient on its line;
//   - a zero leading coefficient;
//   - the input ending before the last coefficient (reading that input stops);
//   - an expression's fault ("column 7: expected a number, x, i or '(' after '^', found ')'").
// After an error reading goes on at the start of the next line (the line after the word that
// was wrong), so a fault stays with its own polynomial.  A read that fails (stream_error,
// file_streams.h) ends the input like its end, and the polynomial it cut gives no record.
#ifndef BCDMATH_ROOTFINDER_BATCH_READER_H
#define BCDMATH_ROOTFINDER_BATCH_READER_H

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

#include "bigdecimal/bigdecimal.h"
#include "rootfinder/polynomial/complex_decimal.h"
#include "rootfinder/program/batch.h"

struct PolynomialInput {
    long index = 0;       // counting from 1 across every input of the run
    std::string source;   // "standard input" or the file name
    long line = 0;        // the line of the order word
    std::vector<ComplexDecimal> coefficients;  // highest power first, 58 digits
    // The coefficients exactly, when they differ from those: a word of more than 58 digits, an
    // expression's exact expansion (its numerator; the roots are the same); empty otherwise.
    std::vector<BigDecimal> exact_re;
    std::vector<BigDecimal> exact_im;
    std::string error;    // what was wrong, e.g. "invalid order: n = 0."; empty when read well
};

class PolynomialReader {
public:
    // Records are numbered from first_index, the input's lines from first_line.  A reader that
    // only counts (expand false) gives a record for an expression line without expanding it.
    PolynomialReader(std::istream& in, std::string source, long first_index, long first_line = 1,
                     bool expand = true);

    // The next record; false when the input holds no further polynomial (after a record for
    // an input that ended inside a polynomial, the next call returns false).
    bool next(PolynomialInput& record);

    // The index the next record would get.
    long next_index() const { return next_index_; }

private:
    int peek();
    int get();
    void start();
    bool word(std::string& out);
    bool word_on_this_line(std::string& out);
    void read_word(std::string& out);
    void skip_blanks();
    bool at_line_end();
    void end_line();
    void skip_line();
    bool to_next_word();
    std::string rest_of_line();
    void read_again(const std::string& text, long column);
    void read_expression(const std::string& line, PolynomialInput& record);

    std::istream& in_;
    std::string source_;
    long next_index_;
    long line_;
    long word_line_;
    bool started_ = false;  // the byte-order mark has been looked for
    std::string back_;      // bytes read while looking for it, to be read again (last first)
    bool ended_ = false;
    bool expand_ = true;
    long column_ = 1;       // the column of the next byte on its line (from 1)
};

// The number of records the inputs (files and texts) hold, as PolynomialReader reads them (a
// file that cannot be opened holds none); -1 when stop became true first.
long long count_polynomials(const std::vector<BatchInput>& inputs, const std::atomic<bool>& stop);

#endif  // BCDMATH_ROOTFINDER_BATCH_READER_H
