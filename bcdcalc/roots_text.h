// roots_text.h -- the lines roots(POLY) prints: one per root, in the library call's order.
//
//     3                                    a real root (its imaginary part is exactly zero)
//     1 + 1.414213562373095048801688724209698078569671875376948073176i
//     1 - 1.414213562373095048801688724209698078569671875376948073176i
//
// A root is its real part in the form of the results (the shortest text, the record with
// --sci, fixed point with --fixed; with a precision, rounded to it as a result is), and, when
// its imaginary part b is not zero, " + " or " - " and the text of |b| (a record or a fixed
// text without its '+') followed by i.  With accuracy a root is followed by " ± r", its
// inclusion radius in its shortest text whatever the form (the radius has 3 digits, rounded
// up, and a rounding to fewer could make it smaller than the truth), or " ± ?" when the
// radius could not be certified, and then, when it lies in a cluster of m >= 2 roots (m roots
// of the polynomial counted with multiplicity, each within the radius), by " (×m)".  When the
// solve is not reliable every line ends in " (unreliable)".
#ifndef BCDCALC_ROOTS_TEXT_H
#define BCDCALC_ROOTS_TEXT_H

#include <string>

#include "bcdcalc/precision.h"
#include "bcdcalc/result_text.h"
#include "rootfinder/roots/roots.h"

namespace bcdcalc {

// What a line roots(POLY) gives.
struct RootListing {
    RootReport report;
    bool accuracy = false;
};

// The lines of the listing, each with its line end.
std::string format_roots(const RootListing& listing, const OutputFormat& format,
                         const Precision& precision);

// The text of one number x of a root (a part or |part|) as a result prints: format_result, or
// with a precision format_wide_result of x rounded to it.
std::string root_part_text(const Decimal& x, const OutputFormat& format, const Precision& precision);

}  // namespace bcdcalc

#endif  // BCDCALC_ROOTS_TEXT_H
