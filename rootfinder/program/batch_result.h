// batch_result.h -- one polynomial of the batch mode: solving it and writing its record.
//
// Solving is a function of the polynomial read and the options alone (it uses the engine's
// registers and the display digits of the calling thread, nothing else), so polynomials may
// be solved in any order or at once on several threads and written in the order read.
#ifndef BCDMATH_ROOTFINDER_PROGRAM_BATCH_RESULT_H
#define BCDMATH_ROOTFINDER_PROGRAM_BATCH_RESULT_H

#include <string>
#include <vector>

#include "rootfinder/polynomial/complex_decimal.h"
#include "rootfinder/program/batch.h"
#include "rootfinder/program/batch_reader.h"
#include "rootfinder/program/plot.h"
#include "rootfinder/roots/exact_roots.h"
#include "rootfinder/roots/roots.h"

struct PolynomialResult {
    long index = 0;
    std::string source;
    long line = 0;
    bool solved = false;    // roots are there (reliable or not)
    bool reliable = false;  // solved, every root settled and none left the range
    std::string error;      // the message of the error line; empty when there is none
    std::vector<ComplexDecimal> coefficients;
    bool complex_coefficients = false;  // some coefficient has a nonzero imaginary part
    // Refined on the exact coefficients and rounded to the digits asked for, every digit
    // guaranteed when reliable; radii when they were asked for (--accuracy) or are drawn.
    std::vector<BigRoot> roots;
};

int order_of(const PolynomialResult& result);

// Solves a polynomial as read (a record with an error gives a result with that error) by the
// library's exact call (find_roots_exact, exact_roots.h: the 58-digit solve with the options'
// solver -- factors: Bairstow's method first for real polynomials of order up to 20 -- and
// polish, then every root refined on the exact coefficients until its disc guarantees the
// digits asked for), with the options' digits and accuracy.
// clusters: the inclusion radii and clusters are computed without --accuracy too, for the
// picture (which shows a multiple root's cluster); the records show them only with it.
PolynomialResult solve_polynomial(const PolynomialInput& input, const BatchOptions& options,
                                  bool clusters = false);

// The record of a solved polynomial in the format (batch.h); empty when it was not solved.
std::string render_result(const PolynomialResult& result, const BatchOptions& options);

// "Error! Polynomial K (SOURCE, line L): MESSAGE" and a line end; empty when there is none.
std::string render_error(const PolynomialResult& result);

// The panel of a solved polynomial in the picture (plot.h): its number, its roots and their
// clusters, and with accuracy their radii.
PlotPanel plot_panel(const PolynomialResult& result, const BatchOptions& options);

// The CSV header line and its line end.
std::string csv_header(bool accuracy);

#endif  // BCDMATH_ROOTFINDER_PROGRAM_BATCH_RESULT_H
