// c_exact_roots.cpp -- bcd_find_roots_text and bcd_free_root_texts, the C entry points of the
// exact root-finding call (see exact_roots.h): the texts read exactly, the arguments turned
// into a status, the C++ call, the roots copied out as allocated strings.  Nothing is written
// to the caller's records until every string is there, and no exception leaves.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "rootfinder/roots/exact_roots.h"

namespace {

// A copy of text that free() releases, or null when there is no memory.
char* copy_text(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

bool in_solve_range(const BigDecimal& x) {
    BigContext ctx(BCD_DIGITS);
    (void)x.to_bcd(ctx);
    return !ctx.test(BigContext::overflow);
}

}  // namespace

int bcd_find_roots_text(int order, const char* const* re, const char* const* im,
                        const BcdRootOptions* options, BcdRootText* roots) {
    if (re == nullptr || roots == nullptr) return BCD_ROOTS_BAD_ARGUMENT;
    RootOptions o;
    if (options != nullptr) {
        if ((options->solver != BCD_ROOTS_SIMULTANEOUS && options->solver != BCD_ROOTS_FACTORS) ||
            (options->digits != 0 && (options->digits < 2 || options->digits > BCD_ROOTS_MAX_DIGITS))) {
            return BCD_ROOTS_BAD_ARGUMENT;
        }
        o.accuracy = options->accuracy != 0;
        o.solver = options->solver == BCD_ROOTS_FACTORS ? RootSolver::factors : RootSolver::simultaneous;
        o.polish = options->no_polish == 0;
        o.digits = options->digits == 0 ? BCD_DIGITS : options->digits;
    }
    if (order < 1 || order > BCD_ROOTS_MAX_ORDER) return BCD_ROOTS_BAD_ORDER;
    std::vector<BcdRootText> out(static_cast<std::size_t>(order));
    const auto release = [&] { bcd_free_root_texts(order, out.data()); };
    try {
        std::vector<BigDecimal> a_re;
        std::vector<BigDecimal> a_im;
        for (int k = 0; k <= order; ++k) {
            for (const char* const* parts : {re, im}) {
                if (parts == nullptr) continue;
                if (parts[k] == nullptr) return BCD_ROOTS_BAD_ARGUMENT;
                const std::optional<BigDecimal> x = BigDecimal::parse(parts[k]);
                if (!x || !in_solve_range(*x)) return BCD_ROOTS_BAD_COEFFICIENT;
                (parts == re ? a_re : a_im).push_back(*x);
            }
        }
        if (a_re[0].is_zero() && (a_im.empty() || a_im[0].is_zero())) return BCD_ROOTS_ZERO_LEADING;
        const BigRootReport report = find_roots_exact(a_re, a_im, o);
        for (int k = 0; k < order; ++k) {
            const BigRoot& r = report.roots[static_cast<std::size_t>(k)];
            BcdRootText& t = out[static_cast<std::size_t>(k)];
            t.re = copy_text(root_number_text(r.re, o.digits));
            t.im = copy_text(root_number_text(r.im, o.digits));
            t.radius = r.radius ? copy_text(root_number_text(*r.radius, 3)) : nullptr;
            if (t.re == nullptr || t.im == nullptr || (r.radius && t.radius == nullptr)) {
                release();
                return BCD_ROOTS_NO_MEMORY;
            }
            t.digits = r.digits.value_or(0);
            t.cluster = r.cluster;
            t.cluster_size = r.cluster_size;
            t.reliable = r.reliable ? 1 : 0;
        }
        for (int k = 0; k < order; ++k) roots[k] = out[static_cast<std::size_t>(k)];
        return report.reliable() ? BCD_ROOTS_OK : BCD_ROOTS_UNRELIABLE;
    } catch (const std::bad_alloc&) {
        release();
        return BCD_ROOTS_NO_MEMORY;
    } catch (const std::exception&) {
        release();
        return BCD_ROOTS_BAD_ARGUMENT;  // the checks above leave none (a text the solve refuses)
    }
}

void bcd_free_root_texts(int order, BcdRootText* roots) {
    if (roots == nullptr) return;
    for (int k = 0; k < order; ++k) {
        std::free(roots[k].re);
        std::free(roots[k].im);
        std::free(roots[k].radius);
        roots[k].re = roots[k].im = roots[k].radius = nullptr;
    }
}
