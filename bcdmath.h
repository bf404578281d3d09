// bcdmath.h -- everything of the library in one include: the number record and the engine's
// entry points, the conversions, the Decimal value type, BigDecimal (decimal numbers of any
// precision) and its C entry points, the elementary functions both as entry points and on
// Decimal, and the roots of polynomials (roots.h, with ComplexDecimal).  Installed as
// <bcdmath/bcdmath.h>.
//
//   #include <bcdmath/bcdmath.h>
//   Decimal x("0.1000000000000000000000000000001");  // all digits: from text
//   Decimal y = sin(x) / cos(x) - tan(x);             // the functions by their usual names
//   std::cout << to_string(y, 20) << "\n";
#ifndef BCDMATH_BCDMATH_H
#define BCDMATH_BCDMATH_H

#include "engine/bcd_number.h"
#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "bigdecimal/bigdec.h"
#include "bigdecimal/bigdecimal.h"
#include "functions/circular/circular.h"
#include "functions/circular/decimal_circular.h"
#include "functions/explog/explog.h"
#include "functions/explog/decimal_explog.h"
#include "rootfinder/polynomial/complex_decimal.h"
#include "rootfinder/roots/roots.h"
#include "rootfinder/roots/exact_roots.h"

#endif  // BCDMATH_BCDMATH_H
