// order_word.cpp -- reading the order word of the dialogue and of the batch mode.
#include "rootfinder/program/order_word.h"

#include "decimal/quoted_word.h"

// Checks that a word is an optionally signed run of decimal digits, normalises it for messages,
// and converts it to an int when it can be an order from 1 to highest; shown_order() then shortens
// that text for display.
OrderWord read_order_word(const std::string& word, int highest) {
    OrderWord order;
    std::size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
        negative = word[i] == '-';
        ++i;
    }
    if (i == word.size()) return order;
    for (std::size_t j = i; j < word.size(); ++j)
        if (word[j] < '0' || word[j] > '9') return order;
    order.integer = true;
    while (i + 1 < word.size() && word[i] == '0') ++i;
    const std::string digits = word.substr(i);
    order.shown = (negative && digits != "0" ? "-" : "") + digits;
    // Nine digits at most stay below 10^9, so stoi cannot overflow an int; longer words remain
    // integers out of range.
    if (!negative && digits.size() <= 9) {
        const int value = std::stoi(digits);
        order.in_range = value >= 1 && value <= highest;
        order.value = order.in_range ? value : 0;
    }
    return order;
}

std::string shown_order(const OrderWord& order) {
    return order.shown.size() <= kQuotedWordLongest ? order.shown : quoted_word(order.shown, '"');
}
