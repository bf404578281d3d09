// c_roots.cpp -- bcd_find_roots, the C entry point of the root-finding call (see roots.h): the
// arguments checked and turned into a status, the C++ call, the results copied out.  Nothing
// is written to the caller's arrays until the roots are there, and no exception leaves.
#include <cstddef>
#include <exception>
#include <new>
#include <vector>

#include "rootfinder/polynomial/decimal_parts.h"
#include "rootfinder/roots/roots.h"

namespace {

// The order of the tests matters: pointers are checked before anything is read through them, and
// the order is bounded before it serves as the limit of the loop over the coefficients. A null im
// means a real polynomial and null options mean the defaults, so neither is refused.
int check(int order, const BcdNumber* re, const BcdNumber* im, const BcdRootOptions* options,
          const BcdNumber* roots_re, const BcdNumber* roots_im) {
    if (re == nullptr || roots_re == nullptr || roots_im == nullptr) {
        return BCD_ROOTS_BAD_ARGUMENT;
    }
    // Zero digits passes here because the caller turns it into BCD_DIGITS; 1 is refused, as is
    // anything above BCD_DIGITS.
    if (options != nullptr &&
        ((options->solver != BCD_ROOTS_SIMULTANEOUS && options->solver != BCD_ROOTS_FACTORS) ||
         (options->digits != 0 && (options->digits < 2 || options->digits > BCD_DIGITS)))) {
        return BCD_ROOTS_BAD_ARGUMENT;
    }
    if (order < 1 || order > BCD_ROOTS_MAX_ORDER) {
        return BCD_ROOTS_BAD_ORDER;
    }
    // Both parts must be zero for a refusal: 0 + 1i is a valid leading coefficient, while a zero
    // re[0] with a null im is not.
    if (is_zero(Decimal(re[0])) && (im == nullptr || is_zero(Decimal(im[0])))) {
        return BCD_ROOTS_ZERO_LEADING;
    }
    // An order of n has n + 1 coefficients, so order 2 reads indices 0, 1 and 2.
    for (int k = 0; k <= order; ++k) {
        if (is_marked(Decimal(re[k])) || (im != nullptr && is_marked(Decimal(im[k])))) {
            return BCD_ROOTS_BAD_COEFFICIENT;
        }
    }
    return BCD_ROOTS_OK;
}

}  // namespace

int bcd_find_roots(int order, const BcdNumber* re, const BcdNumber* im,
                   const BcdRootOptions* options, BcdNumber* roots_re, BcdNumber* roots_im,
                   BcdRootInfo* info) {
    const int status = check(order, re, im, options, roots_re, roots_im);
    if (status != BCD_ROOTS_OK) {
        return status;
    }
    RootOptions o;
    if (options != nullptr) {
        o.accuracy = options->accuracy != 0;
        o.solver = options->solver == BCD_ROOTS_FACTORS ? RootSolver::factors
                                                        : RootSolver::simultaneous;
        // The C field is the inverse of the C++ one, so leaving it zero keeps the polish on.
        o.polish = options->no_polish == 0;
        o.digits = options->digits == 0 ? BCD_DIGITS : options->digits;
    }
    RootReport report;
    try {
        std::vector<ComplexDecimal> coefficients;
        coefficients.reserve(static_cast<std::size_t>(order) + 1);
        for (int k = 0; k <= order; ++k) {
            coefficients.push_back(
                ComplexDecimal{Decimal(re[k]), im != nullptr ? Decimal(im[k]) : Decimal()});
        }
        // std::bad_alloc derives from std::exception, so its handler must come first or lack of
        // memory would be reported as a bad argument.
        report = find_roots_report(coefficients, o);
    } catch (const std::bad_alloc&) {
        return BCD_ROOTS_NO_MEMORY;
    } catch (const std::exception&) {
        return BCD_ROOTS_BAD_ARGUMENT;  // the checks above leave none; kept from leaving C
    }
    for (int k = 0; k < order; ++k) {
        const Root& r = report.roots[k];
        roots_re[k] = r.re.bcd();
        roots_im[k] = r.im.bcd();
        if (info != nullptr) {
            BcdRootInfo& out = info[k];
            // A missing radius is written as zero, so has_radius must be read to tell it from a
            // radius that is zero. Digits use -1 for the same purpose.
            out.radius = r.radius ? r.radius->bcd() : Decimal().bcd();
            out.has_radius = r.radius ? 1 : 0;
            out.digits = r.digits ? *r.digits : -1;
            out.cluster = r.cluster;
            out.cluster_size = r.cluster_size;
            out.reliable = r.reliable ? 1 : 0;
        }
    }
    // With BCD_ROOTS_UNRELIABLE the output arrays are filled just as with BCD_ROOTS_OK.
    return report.reliable() ? BCD_ROOTS_OK : BCD_ROOTS_UNRELIABLE;
}
