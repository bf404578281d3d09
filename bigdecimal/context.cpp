// context.cpp -- BigContext, the thread's default context and BigLocalContext.
#include <stdexcept>

#include "bigdecimal/bigdecimal.h"

namespace {

void check_precision(std::int64_t precision) {
    if (precision < 1 || precision > BigContext::max_precision) {
        throw std::invalid_argument("BigContext: precision must be 1 to " +
                                    std::to_string(BigContext::max_precision));
    }
}

// A value cast from an integer outside the enumerators matches no case and reaches the throw.
void check_rounding(BigRounding rounding) {
    switch (rounding) {
        case BigRounding::half_even:
        case BigRounding::half_up:
        case BigRounding::down:
        case BigRounding::ceiling:
        case BigRounding::floor:
            return;
    }
    throw std::invalid_argument("BigContext: unknown rounding");
}

}  // namespace

BigContext::BigContext(std::int64_t precision, BigRounding rounding)
    : precision_(precision), rounding_(rounding) {
    check_precision(precision);
    check_rounding(rounding);
}

void BigContext::set_precision(std::int64_t precision) {
    // Checked before the assignment, so a throw leaves the old precision in place.
    check_precision(precision);
    precision_ = precision;
}

void BigContext::set_rounding(BigRounding rounding) {
    check_rounding(rounding);
    rounding_ = rounding;
}

BigContext& default_big_context() {
    // Built on a thread's first call; later calls on that thread return the same object, so
    // changes persist.
    thread_local BigContext context;
    return context;
}

// The initialiser copies the current default before the body overwrites it.
BigLocalContext::BigLocalContext(const BigContext& context) : saved_(default_big_context()) {
    default_big_context() = context;
}

// Must run on the constructing thread, whose default it restores; nested objects have to end in
// reverse order.
BigLocalContext::~BigLocalContext() { default_big_context() = saved_; }
