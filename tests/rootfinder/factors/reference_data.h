// reference_data.h -- polynomials with reference roots (tests/rootfinder/reference/*.txt,
// written by tools/reference_roots.py), and how many digits computed roots share with them.
#ifndef BCDMATH_TESTS_ROOTFINDER_REFERENCE_DATA_H
#define BCDMATH_TESTS_ROOTFINDER_REFERENCE_DATA_H

#include <string>
#include <vector>

#include "decimal/decimal.h"

struct ReferencePolynomial {
    std::string name;
    int order = 0;
    std::vector<Decimal> coefficients;  // highest power first, exact
    std::vector<Decimal> root_re;       // references to 58 digits (truncated from 80)
    std::vector<Decimal> root_im;
    std::vector<double> root_limit;     // 58 - log10 of each root's relative condition number
};

// Reads every case of a reference file; fails the calling test when the file is missing.
std::vector<ReferencePolynomial> read_reference_file(const std::string& name);

// Each root re[j] + i im[j] (j < n, roots with both parts zero skipped) as it prints with 56
// digits, paired with the nearest reference not yet taken: the number of significant digits
// they share, -log10(|z - r| / |r|), 60 for an exact match.  One entry per printed root.
std::vector<double> printed_digits(const ReferencePolynomial& ref, const std::vector<Decimal>& re,
                                   const std::vector<Decimal>& im, int n);

// The same pairing for the roots rounded to `digits` significant digits (58: as they are),
// with the condition limit of each root's reference.
struct RootDigits {
    double digits;
    double limit;
};
std::vector<RootDigits> root_digits(const ReferencePolynomial& ref, const std::vector<Decimal>& re,
                                    const std::vector<Decimal>& im, int n, int digits);

#endif  // BCDMATH_TESTS_ROOTFINDER_REFERENCE_DATA_H
