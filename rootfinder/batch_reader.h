// batch_reader.h -- reading the polynomials of one batch input, one record at a time.
//
// Each polynomial is its order (an integer, 1 to 1000) and its n + 1 coefficient words
// (coefficient_word.h), highest power first, separated by any white space.  A record carries
// the polynomial or what was wrong with it:
//   - an order that is not an integer or out of range: the rest of its line is skipped;
//   - a coefficient that is not a number or out of range: the rest of that coefficient's line
//     is skipped, and reading goes on with the next line;
//   - a zero leading coefficient (all the polynomial's words are read);
//   - the input ending before the last coefficient (reading that input stops).
#ifndef BCDMATH_ROOTFINDER_BATCH_READER_H
#define BCDMATH_ROOTFINDER_BATCH_READER_H

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

#include "rootfinder/polynomial.h"

struct PolynomialInput {
    long index = 0;       // counting from 1 across every input of the run
    std::string source;   // "standard input" or the file name
    long line = 0;        // the line of the order word
    Polynomial coefficients;
    std::string error;    // what was wrong, e.g. "invalid order: n = 0."; empty when read well
};

class PolynomialReader {
public:
    // Records are numbered from first_index, the input's lines from first_line.
    PolynomialReader(std::istream& in, std::string source, long first_index, long first_line = 1);

    // The next record; false when the input holds no further polynomial (after a record for
    // an input that ended inside a polynomial, the next call returns false).
    bool next(PolynomialInput& record);

    // The index the next record would get.
    long next_index() const { return next_index_; }

private:
    bool word(std::string& out);
    void skip_line();

    std::istream& in_;
    std::string source_;
    long next_index_;
    long line_;
    long word_line_;
    bool ended_ = false;
};

// The number of records the files hold, as PolynomialReader reads them (a file that cannot be
// opened holds none); -1 when stop became true first.
long long count_polynomials(const std::vector<std::string>& files, const std::atomic<bool>& stop);

#endif  // BCDMATH_ROOTFINDER_BATCH_READER_H
