// batch.h -- the root finder without prompts: many polynomials in, roots out as text, JSON
// Lines or CSV, with inclusion radii on request.
//
// Input: any number of polynomials, each its order (an integer, 1 to 1000) followed by its
// n + 1 coefficients, highest power first, all separated by white space (line ends included).
// A coefficient is one complete number word, real (-1.5e-3) or complex (1.5-2e-3i, 2i, -i;
// coefficient_word.h).  Polynomials are numbered from 1 in the order read, across all inputs.
//
// Solving (batch_result.h): real polynomials of order up to 20 by the factor finder, as the
// dialogue does, then every root polished by Newton's method on the polynomial itself (not
// with --no-polish, which prints the dialogue's roots unchanged); complex coefficients and
// orders above 20 by the simultaneous iteration (simultaneous.h).
//
// Output, per polynomial solved, in the order read (n roots each, zero roots included; numbers
// in the scientific form "+1.2345E+0006" with the chosen significant digits, coefficients with
// all 58):
//   text  "Polynomial K (order n):", then two lines per root as the dialogue prints them (the
//         real part; a blank, the imaginary part and "I"); with accuracy a third line
//         " radius R, D digits" and, for a cluster, ", cluster of k: roots a, b, c".
//   json  one object per line: {"index":K,"order":n,"coefficients":["..",..],
//         "reliable":true,"roots":[{"re":"..","im":".."},..]}; when some coefficient is
//         complex, every coefficient is an object {"re":"..","im":".."}; with accuracy every
//         root object also has "radius":"..","digits":D,"cluster":c,"cluster_size":k.
//   csv   the header "polynomial,root,re,im" (with accuracy ",radius,digits,cluster,
//         cluster_size"), then one line per root.
// Root and cluster numbers count from 1 within their polynomial; the cluster number is that
// of the cluster's first root.  A radius without a certified bound is written "inf".
//
// Errors, on err, one line each, beginning "Error! Polynomial K (SOURCE, line L): " (L is the
// line of the order): the reading errors of batch_reader.h (after a bad order or a bad
// coefficient the rest of that line is skipped and reading goes on with the next line; after
// a zero leading coefficient with the next polynomial; when the input ends inside a
// polynomial, reading that input stops), and roots that did not settle ("... these roots are
// not reliable.", the roots are written all the same).  An input file that cannot be opened
// gives "Error! Cannot open the file "NAME"." and is skipped.
#ifndef BCDMATH_ROOTFINDER_BATCH_H
#define BCDMATH_ROOTFINDER_BATCH_H

#include <iosfwd>
#include <string>
#include <vector>

enum class OutputFormat { text, json, csv };

struct BatchOptions {
    OutputFormat format = OutputFormat::text;
    int digits = 56;        // significant digits of the roots, 2 to 58
    bool accuracy = false;  // inclusion radii, guaranteed digits and clusters
    bool polish = true;     // refine the factor finder's roots on the polynomial
    std::vector<std::string> inputs;  // file names, "-" for standard input; none: standard input
};

// Solves every polynomial of the inputs (standard_input stands for "-"), writes the results to
// out and the error lines to err (out is flushed before each).  Returns 0 when every
// polynomial was read and solved reliably and every input could be opened, 1 otherwise.
int run_batch(const BatchOptions& options, std::istream& standard_input, std::ostream& out,
              std::ostream& err);

#endif  // BCDMATH_ROOTFINDER_BATCH_H
