// roots_text.cpp -- the lines of roots(POLY) (see roots_text.h).
#include "bcdcalc/roots_text.h"

#include "bcdcalc/wide_text.h"
#include "bigdecimal/bigdecimal.h"

namespace bcdcalc {

namespace {

// Builds one line of text for each root in a listing. format_roots goes through the report in
// order and root_line assembles each line, sending the real part and the size of the imaginary
// part through root_part_text, so that both follow the same format and precision. The sign of the
// imaginary part is written separately, as the operator between the two.
bool is_zero(const Decimal& x) { return x.bcd().mantissa[0] == 0; }

// The text of a nonnegative part shown after " + " or " - ": without the sign a record or a
// fixed text carries.
std::string magnitude_text(const Decimal& x, const OutputFormat& format, const Precision& precision) {
    std::string text = root_part_text(abs(x), format, precision);
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    return text;
}

std::string root_line(const Root& root, const RootListing& listing, const OutputFormat& format,
                      const Precision& precision) {
    std::string line = root_part_text(root.re, format, precision);
    // The stored value decides, not its rounded text, so a tiny nonzero part is still shown.
    if (!is_zero(root.im)) {
        line += (root.im.bcd().flags & BCD_FLAG_SIGN) ? " - " : " + ";
        line += magnitude_text(root.im, format, precision) + "i";
    }
    if (listing.accuracy) {
        line += root.radius ? " \u00b1 " + shortest_text(root.radius->bcd()) : " \u00b1 ?";
        if (root.cluster_size > 1) line += " (\u00d7" + std::to_string(root.cluster_size) + ")";
    }
    if (!listing.report.reliable()) line += " (unreliable)";
    return line + '\n';
}

}  // namespace

std::string root_part_text(const Decimal& x, const OutputFormat& format, const Precision& precision) {
    if (precision.digits == 0) return format_result(x.bcd(), format, false);
    BcdNumber plain = x.bcd();
    const bool overflowed = (plain.flags & BCD_FLAG_OVERFLOW) != 0;
    // The flags come off before the conversion to BigDecimal, and the overflow marker travels on
    // in overflowed, which was read first for that reason.
    plain.flags &= static_cast<unsigned char>(~(BCD_FLAG_ERROR | BCD_FLAG_OVERFLOW));
    BigContext ctx(precision.digits, precision.rounding);
    return format_wide_result(plus(BigDecimal(Decimal(plain)), ctx), format, precision.digits, overflowed);
}

std::string format_roots(const RootListing& listing, const OutputFormat& format,
                         const Precision& precision) {
    std::string text;
    for (const Root& root : listing.report.roots) text += root_line(root, listing, format, precision);
    return text;
}

}  // namespace bcdcalc
