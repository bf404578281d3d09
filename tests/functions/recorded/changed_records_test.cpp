// changed_records_test.cpp -- the records that the accuracy zones changed
// (tests/functions/recorded/changed_records.txt, from tools/reference_changed_records.py): each
// result that changed was off by more than 2 units of the 58th digit of its true value before,
// and is closer now; the build gives the new result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/functions/explog/reference.h"
#include "tests/functions/recorded/recorded.h"

namespace {

// |x - true| in units of the 58th digit of the true value (of 1E-57 for a zero).
long double units_off(const BcdNumber& x, const DecimalText& value) {
    return difference_in_units(decimal_of(x), value, value.is_zero() ? -57 : value.exponent - 57);
}

TEST(ChangedRecords, EachWasOffByMoreThanTwoUnitsAndIsCloserNow) {
    const std::string path = BCDMATH_SOURCE_DIR "/tests/functions/recorded/changed_records.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;
    int cases = 0, number = 0;
    long double smallest_old = 1e300L, largest_new = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, argument, old_hex, new_hex, arrow, value_text;
        ASSERT_TRUE(words >> name >> argument >> old_hex >> new_hex >> arrow >> value_text && arrow == "->")
            << path << ":" << number;
        const EntryPoint* f = find_entry_point(name);
        ASSERT_NE(f, nullptr) << path << ":" << number;
        Arguments args;
        BcdNumber before, after;
        ASSERT_TRUE(from_hex(argument, args.x) && from_hex(old_hex, before) && from_hex(new_hex, after))
            << path << ":" << number;
        const DecimalText value = parse_decimal(value_text);
        const long double old_error = units_off(before, value);
        const long double new_error = units_off(after, value);
        EXPECT_GT(old_error, 2) << path << ":" << number << ": " << name << " " << argument;
        EXPECT_LT(new_error, old_error) << path << ":" << number << ": " << name << " " << argument;
        const BcdNumber now = evaluate(*f, args, poly_tables());
        EXPECT_EQ(std::memcmp(&now, &after, sizeof now), 0)
            << path << ":" << number << ": " << name << " " << argument << " now gives " << to_hex(now);
        smallest_old = std::min(smallest_old, old_error);
        if (value.exponent >= -9999) largest_new = std::max(largest_new, new_error);  // 1/x may underflow
        ++cases;
    }
    EXPECT_GT(cases, 0);
    std::printf("%d changed records: the smallest old error %.3Lg units, the largest new one %.3Lg (of the"
                " true values within the range)\n", cases, smallest_old, largest_new);
}

}  // namespace
