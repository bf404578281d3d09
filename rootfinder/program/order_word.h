// order_word.h -- the order of a polynomial as a word of input.
#ifndef BCDMATH_ROOTFINDER_ORDER_WORD_H
#define BCDMATH_ROOTFINDER_ORDER_WORD_H

#include <string>

#include "rootfinder/factors/factors.h"
#include "rootfinder/roots/roots.h"

constexpr int kMaxOrder = kMaxFactorOrder;  // the highest order of the dialogue

// The highest order of the batch mode, the library call's (a fuzz build lowers it, see
// tests/fuzz/).
#ifdef BCDMATH_BATCH_ORDER_LIMIT
constexpr int kMaxBatchOrder = BCDMATH_BATCH_ORDER_LIMIT;
#else
constexpr int kMaxBatchOrder = BCD_ROOTS_MAX_ORDER;
#endif

// The order word: an optional sign and one or more decimal digits, nothing else.
struct OrderWord {
    bool integer = false;   // the word is a plain integer
    bool in_range = false;  // 1 <= value <= the highest order asked for
    int value = 0;          // the order when in range, else 0
    std::string shown;      // the integer as written back: sign kept, leading zeros dropped
};

OrderWord read_order_word(const std::string& word, int highest = kMaxOrder);

// The order as a message shows it: the integer as written back, or, when that is longer
// than a word shown whole (quoted_word.h), in quotes, cut short with its size.
std::string shown_order(const OrderWord& order);

#endif  // BCDMATH_ROOTFINDER_ORDER_WORD_H
