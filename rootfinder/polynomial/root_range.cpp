// root_range.cpp -- see root_range.h.
#include "rootfinder/polynomial/root_range.h"

#include <cstddef>

#include "rootfinder/polynomial/decimal_parts.h"

// Tells whether computed roots were spoiled at the ends of the number range. The count taken here
// from the coefficients is the yardstick: range_fault looks for flags through marks_of, then
// compares that count with the zeros among the roots, and range_fault_text words the verdict.
int zero_roots_of(const std::vector<Decimal>& re, const std::vector<Decimal>& im) {
    int zeros = 0;
    // k runs from the last index down to 1, so the leading coefficient is never counted: 1 -3 0 0
    // gives 2, and an empty list gives 0.
    for (std::size_t k = re.size(); k-- > 1;) {
        if (!is_zero(re[k]) || (k < im.size() && !is_zero(im[k]))) {
            break;
        }
        ++zeros;
    }
    return zeros;
}

// The error flag is tested first, so a number carrying both flags counts as invalid.
RangeFault marks_of(const Decimal& x) {
    if ((x.bcd().flags & BCD_FLAG_ERROR) != 0) {
        return RangeFault::invalid;
    }
    if ((x.bcd().flags & BCD_FLAG_OVERFLOW) != 0) {
        return RangeFault::overflow;
    }
    return RangeFault::none;
}

bool any_marked(const std::vector<ComplexDecimal>& roots) {
    for (const ComplexDecimal& z : roots) {
        if (is_marked(z.re) || is_marked(z.im)) {
            return true;
        }
    }
    return false;
}

RangeFault range_fault(const std::vector<ComplexDecimal>& roots, int zero_roots, int counted) {
    bool overflow = false;
    bool invalid = false;
    int zeros = 0;
    for (const ComplexDecimal& z : roots) {
        for (const Decimal* part : {&z.re, &z.im}) {
            const RangeFault f = marks_of(*part);
            overflow = overflow || f == RangeFault::overflow;
            invalid = invalid || f == RangeFault::invalid;
        }
        if (is_zero(z.re) && is_zero(z.im)) {
            ++zeros;
        }
    }
    // Decided only after all roots are seen, so an overflow outranks an invalid part found
    // earlier.
    if (overflow) {
        return RangeFault::overflow;
    }
    if (invalid) {
        return RangeFault::invalid;
    }
    // counted matters only when there are excess zeros: with 5 roots, 3 of them zero, and
    // zero_roots 1, counted 3 gives missing, while 5 or -1 gives underflow.
    if (zeros > zero_roots) {
        const bool short_count = counted >= 0 && counted < static_cast<int>(roots.size());
        return short_count ? RangeFault::missing : RangeFault::underflow;
    }
    return RangeFault::none;
}

// For none the text is empty.
std::string range_fault_text(RangeFault fault) {
    switch (fault) {
    case RangeFault::overflow:
        return "a root lies beyond the range (overflow)";
    case RangeFault::invalid:
        return "a root is the result of an invalid operation (error flag)";
    case RangeFault::underflow:
        return "a root lies below the range and was lost to zero (underflow)";
    case RangeFault::missing:
        return "fewer roots were found than the order";
    case RangeFault::normalisation:
        return "dividing by the leading coefficient left the range";
    case RangeFault::none:
        break;
    }
    return std::string();
}
