// interval_bounds.cpp -- the constants of the bounds (see interval_bounds.h).
#include "rootfinder/inclusion/interval_bounds.h"

#include "rootfinder/polynomial/decimal_parts.h"

// Bounds stores references to the members of this object instead of copies, so it has to outlive
// them; as a function-local static it is built on the first call and lasts until program exit.
const BoundConstants& bound_constants() {
    static const BoundConstants constants{Decimal(2e-57),
                                          Decimal(3e-57),
                                          Decimal(1.0) + Decimal(1e-50),
                                          Decimal(1.0) - Decimal(1e-50),
                                          decimal_from_text("1E-9990"),
                                          decimal_from_text("1E+9000")};
    return constants;
}
