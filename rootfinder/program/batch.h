// batch.h -- the root finder without prompts: many polynomials in, roots out as text, JSON
// Lines or CSV, with inclusion radii on request.
//
// Input: any number of polynomials, each beginning on a new line with its order (an integer,
// 1 to 10000) followed by its n + 1 coefficients, highest power first, separated by blanks;
// the coefficients may go on over the following lines, and the line of the last one ends the
// polynomial (batch_reader.h: comments, blank lines, CR/LF/CRLF, a byte-order mark).  A
// coefficient is one complete number word, real (-1.5e-3) or complex (1.5-2e-3i, 2i, -i;
// coefficient_word.h).  A line with x or z in it is one polynomial written as an expression
// ((x-1)^5*(x+2); polynomial_expression.h).  The inputs are files, standard input and the
// texts of -p, --polynomial (the source "--polynomial K" for the K-th) in the order given.
// Polynomials are numbered from 1 in the order read, across all inputs (but see Numbering).
//
// Solving (batch_result.h, through the library's find_roots_report, roots.h): every polynomial
// by the simultaneous iteration (multiple roots found as clusters); with --solver factors the
// real polynomials of order up to 20 by the factor finder, as the dialogue does, then every
// root polished by Newton's method on the polynomial itself (not with --no-polish, which
// implies --solver factors and prints the dialogue's roots unchanged).
//
// Output, per polynomial solved, in the order read (n roots each, zero roots included; numbers
// in the scientific form "+1.2345E+0006" with the chosen significant digits, coefficients with
// all 58):
//   text  "Polynomial K (order n):", then two lines per root as the dialogue prints them (the
//         real part; a blank, the imaginary part and "I"); with accuracy a third line
//         " radius R, D digits" and, for a cluster, ", cluster of k: roots a, b, c".
//   json  one object per line: {"index":K,"line":L,"order":n,"coefficients":["..",..],
//         "reliable":true,"roots":[{"re":"..","im":".."},..]} (L: the line of the order
//         word in its input, as in the error lines); when some coefficient is
//         complex, every coefficient is an object {"re":"..","im":".."}; with accuracy every
//         root object also has "radius":"..","digits":D,"cluster":c,"cluster_size":k.
//   csv   the header "polynomial,root,re,im" (with accuracy ",radius,digits,cluster,
//         cluster_size"), then one line per root.
// Root and cluster numbers count from 1 within their polynomial; the cluster number is that
// of the cluster's first root.  A radius without a certified bound is written "inf".
//
// Errors, on err, one line each, beginning "Error! Polynomial K (SOURCE, line L): " (L is the
// line of the order): the reading errors of batch_reader.h (a bad word is shown escaped and
// cut short, quoted_word.h; after any of them reading goes on at the next line; when the input
// ends inside a polynomial, reading that input stops), and roots that are not reliable
// ("REASON; these roots are not reliable.", the roots are written all the same; the reason
// names what went wrong: a root beyond or below the range or from an invalid operation,
// root_range.h, or the simultaneous iteration that did not settle every root).  An input file
// that cannot be opened or read gives "Error! Cannot open the file "NAME": REASON." or
// "Error! Cannot read the file "NAME": REASON." (standard input: "Cannot read standard
// input") and the run goes on with the next input.  A picture that cannot be written gives
// "Error! Cannot write the picture "NAME": REASON." at the end.  A write to out that fails
// gives "Error! Cannot write to standard output: REASON." and ends the run: nothing more is
// read or written, and the picture is not written (plot's failbit is set).
//
// Writing: out receives whole records only (the results of one polynomial, or the CSV
// header), flushed every 64 KiB or so and before every error line, so that an output buffer on
// a file descriptor (file_streams.h) never leaves a record cut when the run is stopped.
//
// Numbering: polynomials count from index_offset + 1 and lines from line_offset + 1, so that
// the pieces of a large input solved apart keep the numbers of the whole (README).
//
// Jobs: the polynomials are solved on `jobs` threads at once (jobs.h) and everything is
// written in the order read, exactly as with one job: the results, the error lines (each
// after the output of the polynomials before it), the "Cannot open" lines and the picture's
// panels.
//
// Picture (plot.h): one panel per polynomial solved, in the order read, headed with its
// number, at most 150; the clusters of its roots (computed as for accuracy, whether or not the
// records show them), with accuracy its discs too.  Written when the run ends.
//
// Progress (progress.h): on a terminal, for more than 100 polynomials, a self-updating line
// on err.  When every input is a regular file its polynomials are counted first (on a
// thread of their own, while the run goes on), otherwise the total is known when the input ends.
#ifndef BCDMATH_ROOTFINDER_BATCH_H
#define BCDMATH_ROOTFINDER_BATCH_H

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

enum class OutputFormat { text, json, csv };

// Which solver takes the real polynomials of order up to 20: the simultaneous iteration alone,
// as for every other polynomial (the default), or the factor finder as the dialogue runs it
// (Bairstow's method, the simultaneous iteration after a failed check).
enum class Solver { factors, simultaneous };

// One input: a file, standard input ("-"), or a text given on the command line
// (-p, --polynomial TEXT), read as a file holding it would be.
struct BatchInput {
    enum class Kind { file, standard_input, text };
    Kind kind = Kind::file;
    std::string value;  // the file name or the text

    static BatchInput file(std::string name) {
        return name == "-" ? BatchInput{Kind::standard_input, name}
                           : BatchInput{Kind::file, std::move(name)};
    }
    static BatchInput text(std::string text) { return BatchInput{Kind::text, std::move(text)}; }
};

struct BatchOptions {
    OutputFormat format = OutputFormat::text;
    int digits = 56;        // significant digits of the roots, 2 to BCD_ROOTS_MAX_DIGITS
    bool accuracy = false;  // inclusion radii, guaranteed digits and clusters
    bool polish = true;     // refine the factor finder's roots on the polynomial
    Solver solver = Solver::simultaneous;  // for real polynomials of order up to 20
    int jobs = 1;           // polynomials solved at once (the command line's default: every
                            // processor this process may use)
    long index_offset = 0;  // the first polynomial is number index_offset + 1
    long line_offset = 0;   // the first line of every input is number line_offset + 1
    std::string plot;       // the picture's file name (--plot), "" for none
    std::vector<BatchInput> inputs;  // in the order given; none: standard input
};

// Where a run's standard error leads: a terminal shows the progress line.
struct BatchTerminal {
    bool err = false;  // err is a terminal
    bool out = false;  // out is a terminal too (the line is erased before each result)
    int width = 0;     // its columns, 0 when unknown
};

// Solves every polynomial of the inputs (standard_input for "-"), writes the results to
// out and the error lines to err (out is flushed before each).  plot, when given, receives the
// picture at the end (options.plot names it in the messages); it is flushed and checked, and
// left failed when the picture is not whole.  Returns 0 when every polynomial was read and
// solved reliably, every input could be opened and read, and out, err and the picture
// written, 1 otherwise.
int run_batch(const BatchOptions& options, std::istream& standard_input, std::ostream& out,
              std::ostream& err, std::ostream* plot = nullptr, const BatchTerminal& terminal = {});

#endif  // BCDMATH_ROOTFINDER_BATCH_H
