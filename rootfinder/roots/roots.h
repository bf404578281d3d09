/* roots.h -- every root, real and complex, of a polynomial with real or complex coefficients, in
 * the library's 58-digit decimal arithmetic.  Installed as <bcdmath/roots.h>; <bcdmath/bcdmath.h>
 * includes it.
 *
 * The polynomial is given by its coefficients, highest power first: a[0] x^n + ... + a[n], of
 * order n from 1 to BCD_ROOTS_MAX_ORDER, a[0] not zero.  The roots come back as n complex
 * numbers, zero roots included, each with a verdict and, on request, an honest inclusion radius.
 *
 * Solvers:
 *   simultaneous (the default)  every root at once by the Aberth-Ehrlich iteration: starting
 *       points from the Newton polygon, first approximations in doubles with an exponent of
 *       their own, then the iteration in Decimal until each correction is below what the
 *       rounding error of its evaluation allows.  Exact zero roots are taken out first and the
 *       polynomial is scaled by powers of ten (exactly).  The roots come by real part, largest
 *       first, then by imaginary part; a conjugate pair of a real polynomial stays together
 *       (positive imaginary part first) and its real roots have an imaginary part of exactly
 *       zero; the exact zero roots come last.
 *   factors  a real polynomial of order up to 20 as the rootfinder dialogue solves it
 *       (Bairstow's method with deflation, every factor checked, the simultaneous iteration for
 *       what is left after a factor fails its check), then, with polish, every root refined on
 *       the polynomial itself; the roots come in the dialogue's order.  Complex coefficients and
 *       higher orders go to the simultaneous iteration.
 *
 * Verdict: a root is reliable when the solve settled every root and none left the number
 * range (a root carrying the overflow marker or the error flag, a zero root the polynomial
 * does not have, fewer roots than the order).  The verdict is that of the whole solve: when it
 * fails, every root is marked unreliable (the roots are still the solver's best).
 *
 * Accuracy (on request): for every root an upper bound on the distance to a true root,
 * computed with every rounding error bounded (rounded up to 3 significant digits), the number
 * of significant digits it guarantees, and its cluster: a cluster of k roots stands for k roots
 * of the polynomial (counted with multiplicity), each within the radius of every one of the
 * cluster's computed roots.  The radii are measured from the roots as returned (rounded to
 * the digits asked for).  A radius that cannot be certified (bounds beyond 1E+9000) is not
 * given.  Accuracy costs about three to five times the solve.
 *
 * Work space: a call allocates the lists it needs and frees them before it returns; the
 * caller owns everything it passes and receives.  Calls on separate threads may run at once
 * (the engine's registers are per thread).
 */
#ifndef BCDMATH_ROOTFINDER_ROOTS_ROOTS_H
#define BCDMATH_ROOTFINDER_ROOTS_ROOTS_H

#include "engine/bcd_number.h"

#define BCD_ROOTS_MAX_ORDER 10000 /* the highest order a call takes */

#ifdef __cplusplus
extern "C" {
#endif

/* ---- C: bcd_find_roots */

/* What bcd_find_roots did. */
typedef enum BcdRootStatus {
    BCD_ROOTS_OK = 0,              /* every root written, every one reliable */
    BCD_ROOTS_UNRELIABLE = 1,      /* every root written, but the solve failed (info[k].reliable 0) */
    BCD_ROOTS_BAD_ORDER = 2,       /* order below 1 or above BCD_ROOTS_MAX_ORDER */
    BCD_ROOTS_ZERO_LEADING = 3,    /* the coefficient of x^order is zero */
    BCD_ROOTS_BAD_COEFFICIENT = 4, /* a coefficient carries the overflow marker or the error flag */
    BCD_ROOTS_BAD_ARGUMENT = 5,    /* a needed pointer is null, or an option is out of its range */
    BCD_ROOTS_NO_MEMORY = 6        /* the work space could not be allocated */
} BcdRootStatus;

#define BCD_ROOTS_SIMULTANEOUS 0 /* BcdRootOptions.solver: the simultaneous iteration (default) */
#define BCD_ROOTS_FACTORS 1      /* Bairstow's method first, for real orders up to 20 */

/* Options; a zero-filled record (or a null pointer) asks for the defaults. */
typedef struct BcdRootOptions {
    int accuracy;  /* nonzero: inclusion radii, guaranteed digits and clusters */
    int solver;    /* BCD_ROOTS_SIMULTANEOUS or BCD_ROOTS_FACTORS */
    int no_polish; /* nonzero: the factor finder's roots as it finds them (BCD_ROOTS_FACTORS) */
    int digits;    /* significant digits of the roots, 2 to 58; 0 for 58 */
} BcdRootOptions;

/* What is known about one root. */
typedef struct BcdRootInfo {
    BcdNumber radius; /* with accuracy and has_radius: the inclusion radius; zero otherwise */
    int has_radius;   /* 1 when radius holds a certified radius (never without accuracy) */
    int digits;       /* with accuracy: the significant digits the radius guarantees (0 when
                         none); -1 without accuracy */
    int cluster;      /* the index (from 0) of the first root of this root's cluster; its own
                         index when it stands alone.  Without accuracy, the clusters the
                         simultaneous solver iterated as one multiple root (the factor
                         finder's roots stand alone) */
    int cluster_size; /* the roots in its cluster: 1 when alone */
    int reliable;     /* 1 when the root is reliable (see the verdict above) */
} BcdRootInfo;

/* The roots of the polynomial of order `order` whose coefficients are re[k] + i im[k],
 * k = 0..order, highest power first (im may be null for a real polynomial).  roots_re and
 * roots_im receive the order roots (each array of order records); info, when not null, order
 * records more.  options may be null.  Nothing is written to the outputs unless the status is
 * BCD_ROOTS_OK or BCD_ROOTS_UNRELIABLE. */
int bcd_find_roots(int order, const BcdNumber* re, const BcdNumber* im,
                   const BcdRootOptions* options, BcdNumber* roots_re, BcdNumber* roots_im,
                   BcdRootInfo* info);

#ifdef __cplusplus
}

/* ---- C++: find_roots */

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex_decimal.h"

enum class RootSolver { simultaneous, factors };

struct RootOptions {
    bool accuracy = false;                         // inclusion radii, digits and clusters
    RootSolver solver = RootSolver::simultaneous;  // see above
    bool polish = true;  // factors: refine the factor finder's roots on the polynomial
    int digits = 58;     // significant digits of the roots, 2 to 58 (the rest rounded half up);
                         // find_roots_exact (exact_roots.h): 2 to BCD_ROOTS_MAX_DIGITS
};

// One root.  A template on the number type, so that wider numbers can take the same form;
// Root is the 58-digit one.
template <class Number>
struct BasicRoot {
    Number re;
    Number im;
    std::optional<Number> radius;  // with accuracy, when certified; never a zero that reads as
                                   // a guarantee
    std::optional<int> digits;     // with accuracy: the significant digits the radius
                                   // guarantees (0 when it guarantees none or is not certified)
    int cluster = 0;       // the index (from 0) of the first root of its cluster (its own index
                           // when alone); without accuracy the simultaneous solver's clusters
                           // (the roots it iterated as one multiple root), the factor
                           // finder's roots alone
    int cluster_size = 1;  // the roots in its cluster: 1 when alone
    bool reliable = false;
};
using Root = BasicRoot<Decimal>;

// Why a solve is not reliable.
enum class RootFault {
    none,
    not_settled,         // the simultaneous iteration did not settle every root
    factor_not_settled,  // a factor failed its check, and the simultaneous iteration did not
                         // settle every root of what was left
    overflow,            // a root lies beyond the range (the overflow marker)
    invalid,             // a root is the result of an invalid operation (the error flag)
    underflow,           // a root lies below the range and was lost to zero
    missing,             // fewer roots were found than the order
    normalisation,       // the factor finder's division by the leading coefficient left the
                         // range (factors without polish)
    not_guaranteed,      // (exact_roots.h) the refinement could not guarantee every digit
};

// The fault in words, as rootfinder's error lines give it ("the simultaneous iteration did
// not settle every root"); "" for none.
std::string root_fault_text(RootFault fault);

// The roots with the verdict of the whole solve.
template <class Number>
struct BasicRootReport {
    std::vector<BasicRoot<Number>> roots;
    RootFault fault = RootFault::none;
    bool reliable() const { return fault == RootFault::none; }
};
using RootReport = BasicRootReport<Decimal>;

// The roots of the polynomial with the given coefficients, highest power first.  Throws
// std::invalid_argument, with a message that says what is wrong, for fewer than two
// coefficients (order 0), more than BCD_ROOTS_MAX_ORDER + 1, a zero leading coefficient, a
// coefficient that carries the overflow marker or the error flag, and digits outside 2 to 58;
// std::bad_alloc when the work space cannot be had.
std::vector<Root> find_roots(std::span<const Decimal> coefficients, const RootOptions& options = {});
std::vector<Root> find_roots(std::span<const ComplexDecimal> coefficients,
                             const RootOptions& options = {});

// The same, with the reason when the solve is not reliable.
RootReport find_roots_report(std::span<const ComplexDecimal> coefficients,
                             const RootOptions& options = {});

#endif /* __cplusplus */

#endif /* BCDMATH_ROOTFINDER_ROOTS_ROOTS_H */
