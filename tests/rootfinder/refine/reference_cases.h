// reference_cases.h -- the refinement's test polynomials with their roots at 300 digits
// (tools/reference_refined_roots.py), today's 58-digit solver as the source of approximations,
// and the check of a refinement against the true roots.
#ifndef BCDMATH_TESTS_ROOTFINDER_REFINE_REFERENCE_CASES_H
#define BCDMATH_TESTS_ROOTFINDER_REFINE_REFERENCE_CASES_H

#include <string>
#include <vector>

#include "rootfinder/refine/refine.h"

struct ReferenceRoot {
    BigComplex z;
    int multiplicity = 1;
};

struct ReferenceCase {
    std::string name;
    std::vector<BigComplex> coefficients;  // exact, highest power first
    std::vector<ReferenceRoot> roots;
    int order() const { return static_cast<int>(coefficients.size()) - 1; }
};

// The cases of tests/rootfinder/refine/reference/<file>.
std::vector<ReferenceCase> read_reference_cases(const std::string& file);
const ReferenceCase& find_case(const std::vector<ReferenceCase>& cases, const std::string& name);

// The roots the library call (the 58-digit simultaneous solver) finds for the coefficients
// rounded to 58 digits.
std::vector<BigComplex> solver_approximations(const std::vector<BigComplex>& coefficients);
// The clusters the solver found in them (its roots of a cluster are copies of the centre):
// one guess per cluster of two or more, for refine_roots.
std::vector<ClusterGuess> solver_guesses(const std::vector<BigComplex>& coefficients);

// |a - b| <= bound, decided exactly.
bool within(const BigComplex& a, const BigComplex& b, const BigDecimal& bound);
// One unit of the N-th significant digit of |z| (z not zero): 10^(E - N + 1).
BigDecimal unit_of(const BigComplex& z, int digits);

// Checks a refinement against the true roots, as gtest failures naming the case: every
// root's centre matched to a distinct true root (with multiplicity) within one unit of its
// N-th digit when it is marked guaranteed, every radius given holding its true root (and each
// root of its cluster), every cluster certified with digits of the size of the true root's
// multiplicity; `all` asks every root to be guaranteed.
void expect_refined(const ReferenceCase& c, const RefineResult& r, int digits, bool discs, bool all);

#endif  // BCDMATH_TESTS_ROOTFINDER_REFINE_REFERENCE_CASES_H
