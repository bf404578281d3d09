// suggest.h -- the known names nearest to an unknown one, for the message that names it
// ("unknown function 'log'; did you mean ln or log10?", "no help for 'sinn'; did you mean sin?").
//
// Near means: the same name in other letter case (Sin -> sin, and then only that); a known
// name that the unknown one begins (log -> log10); one a single edit away, counting a swap
// of two neighbours as one edit (sni -> sin; two edits for names of five letters or more,
// lgama -> lgamma); the same name without the prefix
// "arc" (arcsin -> asin); or the name this calculator has for a function that other tools
// call otherwise (log -> ln, the natural logarithm as in C; exp10 -> pow10; fabs -> abs).
#ifndef BCDCALC_SUGGEST_H
#define BCDCALC_SUGGEST_H

#include <string>
#include <string_view>
#include <vector>

#include "bcdcalc/names.h"

namespace bcdcalc {

// The known function names near name, in the order of the name table.
std::vector<std::string_view> nearest_functions(std::string_view name);

// The known names of every kind near name, in the order of the name table.
std::vector<std::string_view> nearest_names(std::string_view name);

// "" for no names, otherwise "; did you mean A?", "; did you mean A or B?",
// "; did you mean A, B or C?".
std::string did_you_mean(const std::vector<std::string_view>& names);

}  // namespace bcdcalc

#endif  // BCDCALC_SUGGEST_H
