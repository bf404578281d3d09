// batch_result.h -- one polynomial of the batch mode: solving it and writing its record.
//
// Solving is a function of the polynomial read and the options alone (it uses the engine's
// registers and the display digits of the calling thread, nothing else), so polynomials may
// be solved in any order or at once on several threads and written in the order read.
#ifndef BCDMATH_ROOTFINDER_BATCH_RESULT_H
#define BCDMATH_ROOTFINDER_BATCH_RESULT_H

#include <string>
#include <vector>

#include "rootfinder/inclusion/inclusion.h"
#include "rootfinder/program/batch.h"
#include "rootfinder/program/batch_reader.h"
#include "rootfinder/program/plot.h"

struct PolynomialResult {
    long index = 0;
    std::string source;
    long line = 0;
    bool solved = false;    // roots are there (reliable or not)
    bool reliable = false;  // solved, every root settled and none left the range
    std::string error;      // the message of the error line; empty when there is none
    int order = 0;
    bool complex_coefficients = false;  // some coefficient has a nonzero imaginary part
    std::vector<std::string> coefficient_re;  // 58 digits each
    std::vector<std::string> coefficient_im;
    std::vector<std::string> re;  // the roots, with the chosen digits
    std::vector<std::string> im;
    std::vector<std::string> radius;  // with accuracy: 3 digits or "inf"
    std::vector<RootInclusion> inclusion;
};

// Solves a polynomial as read (a record with an error gives a result with that error):
//   real coefficients, order up to 20: the dialogue's roots (find_factor_roots, factors.h); when
//     every factor passed its check they are then polished on the polynomial (polish_roots,
//     simultaneous.h) unless options.polish is off, and replaced by the simultaneous
//     solver's when a polished root does not settle or the factors went beyond the range;
//   complex coefficients or a higher order: the simultaneous solver.
// Roots that carry a mark of the range, or zero roots the polynomial does not have
// (root_range.h), are not reliable whatever ran; the error names the reason.
PolynomialResult solve_polynomial(const PolynomialInput& input, const BatchOptions& options);

// The record of a solved polynomial in the format (batch.h); empty when it was not solved.
std::string render_result(const PolynomialResult& result, const BatchOptions& options);

// "Error! Polynomial K (SOURCE, line L): MESSAGE" and a line end; empty when there is none.
std::string render_error(const PolynomialResult& result);

// The panel of a solved polynomial in the picture (plot.h): its number, its roots as written
// and, with accuracy, their radii and clusters.
PlotPanel plot_panel(const PolynomialResult& result);

// The CSV header line and its line end.
std::string csv_header(bool accuracy);

#endif  // BCDMATH_ROOTFINDER_BATCH_RESULT_H
