// add.cpp -- addition and subtraction: the exact sum at the smaller exponent, rounded once.
//
// An operand far below the other's last digit kept is replaced by a stand-in of the same sign
// just below the rounding position (so that 1E+999999999 + 1E-999999999 aligns a few digits,
// not two thousand million): with a the operand of the larger adjusted exponent and
// g = min(exponent of a, adjusted exponent of a - precision - 1), every rounding boundary and
// a itself are multiples of 10^g, so an operand b below 10^g in magnitude decides only which
// side of a the sum lies, as +-10^(g-1) does.
#include <algorithm>
#include <cstring>
#include <optional>

#include "bigdecimal/scratch.h"
#include "bigdecimal/value_internal.h"

using big::Access;
using big::Limb;
using big::Natural;

namespace big {

namespace {

struct Signed {
    const BigDecimal* number;
    bool negative;
    const BigDecimal& value() const { return *number; }
};

// The sum of a zero at zero_exponent and a nonzero z: z at the smaller exponent, but with no
// more zeros appended than the precision holds (the rest would only be rounded off again).
void add_to_zero(BigDecimal& r, Signed z, std::int64_t zero_exponent, BigContext& ctx) {
    r = z.value();
    Access::negative(r) = z.negative;
    if (zero_exponent < z.value().exponent()) {
        const std::int64_t shift = z.value().exponent() - zero_exponent;
        const std::int64_t room = ctx.precision() - digit_count(Access::coefficient(r));
        if (shift <= room) {
            shift_left_digits(Access::coefficient(r), shift);
            Access::exponent(r) = zero_exponent;
        } else {
            const std::int64_t used = std::max<std::int64_t>(room, 0);
            shift_left_digits(Access::coefficient(r), used);
            Access::exponent(r) -= used;
            ctx.raise(BigContext::rounded);
        }
    }
    round_result(r, false, ctx);
}

}  // namespace

namespace {

// A coefficient aligned at the sum's exponent: its own limbs, or a copy shifted left by some
// digits in scratch storage.
struct Aligned {
    const Limb* limbs;
    std::size_t size;
};

// Room for the shifted copy of a short coefficient, so that short sums take no scratch storage.
struct ShiftRoom {
    static constexpr std::size_t limbs = 24;
    Limb local[limbs];
    std::optional<Scratch> scratch;
};

Aligned align(const Natural& c, std::int64_t shift, ShiftRoom& room) {
    if (shift == 0) return Aligned{c.data(), c.size()};
    const std::size_t needed = c.size() + static_cast<std::size_t>(shift / limb_digits) + 1;
    Limb* out = room.local;
    if (needed > ShiftRoom::limbs) {
        if (!room.scratch) room.scratch.emplace();
        out = room.scratch->take(needed);
    }
    return Aligned{out, shifted_copy(out, c, shift)};
}

int compare_aligned(Aligned x, Aligned y) {
    if (x.size != y.size) return x.size < y.size ? -1 : 1;
    return compare_n(x.limbs, y.limbs, x.size);
}

// r = x + y (x.size >= y.size).
void add_aligned(Natural& r, Aligned x, Aligned y) {
    r.resize_for_overwrite(x.size + 1);
    Limb carry = add_n(r.data(), x.limbs, y.limbs, y.size);
    carry = add_1(r.data() + y.size, x.limbs + y.size, x.size - y.size, carry);
    r[x.size] = carry;
    r.trim();
}

// r = x - y (x >= y).
void sub_aligned(Natural& r, Aligned x, Aligned y) {
    r.resize_for_overwrite(x.size);
    const Limb borrow = sub_n(r.data(), x.limbs, y.limbs, y.size);
    sub_1(r.data() + y.size, x.limbs + y.size, x.size - y.size, borrow);
    r.trim();
}

}  // namespace

void add_signed(BigDecimal& r, const BigDecimal& x, bool x_negative, const BigDecimal& y,
                bool y_negative, BigContext& ctx) {
    if (x.is_zero() || y.is_zero()) {
        if (x.is_zero() && y.is_zero()) {
            set_zero(r, std::min(x.exponent(), y.exponent()));
            round_result(r, false, ctx);
        } else if (x.is_zero()) {
            add_to_zero(r, Signed{&y, y_negative}, x.exponent(), ctx);
        } else {
            add_to_zero(r, Signed{&x, x_negative}, y.exponent(), ctx);
        }
        return;
    }
    if (x.exponent() == y.exponent()) {  // aligned already: the common case, straight through
        const Aligned ax{Access::coefficient(x).data(), Access::coefficient(x).size()};
        const Aligned ay{Access::coefficient(y).data(), Access::coefficient(y).size()};
        Natural& c = Access::coefficient(r);
        bool negative = x_negative;
        if (x_negative == y_negative) {
            if (ax.size >= ay.size) {
                add_aligned(c, ax, ay);
            } else {
                add_aligned(c, ay, ax);
            }
        } else {
            const int order = compare_aligned(ax, ay);
            if (order > 0) {
                sub_aligned(c, ax, ay);
            } else if (order < 0) {
                sub_aligned(c, ay, ax);
                negative = y_negative;
            } else {
                c.clear();
            }
        }
        Access::exponent(r) = x.exponent();
        Access::negative(r) = negative && !c.is_zero();
        round_result(r, false, ctx);
        return;
    }
    Signed a{&x, x_negative}, b{&y, y_negative};
    std::int64_t adjusted_a = x.exponent() + digit_count(Access::coefficient(x)) - 1;
    std::int64_t adjusted_b = y.exponent() + digit_count(Access::coefficient(y)) - 1;
    if (adjusted_a < adjusted_b) {
        std::swap(a, b);
        std::swap(adjusted_a, adjusted_b);
    }

    // b far below a's rounding position: the stand-in 10^(g-1).
    Natural stand_in;
    const Natural* cb = &Access::coefficient(b.value());
    const std::int64_t ea = a.value().exponent();
    std::int64_t eb = b.value().exponent();
    const std::int64_t g = std::min(ea, adjusted_a - ctx.precision() - 1);
    if (adjusted_b < g) {
        set_value(stand_in, 1);
        cb = &stand_in;
        eb = g - 1;
    }
    const std::int64_t e = std::min(ea, eb);
    ShiftRoom room;  // for the one operand that moves
    const Aligned aa = align(Access::coefficient(a.value()), ea - e, room);
    const Aligned ab = align(*cb, eb - e, room);

    Natural& c = Access::coefficient(r);
    bool negative = a.negative;
    if (a.negative == b.negative) {
        if (aa.size >= ab.size) {
            add_aligned(c, aa, ab);
        } else {
            add_aligned(c, ab, aa);
        }
    } else {
        const int order = compare_aligned(aa, ab);
        if (order == 0) {
            c.clear();
        } else if (order > 0) {
            sub_aligned(c, aa, ab);
        } else {
            sub_aligned(c, ab, aa);
            negative = b.negative;
        }
    }
    Access::exponent(r) = e;
    Access::negative(r) = negative && !c.is_zero();
    round_result(r, false, ctx);
}

}  // namespace big

BigDecimal add(const BigDecimal& x, const BigDecimal& y, BigContext& ctx) {
    BigDecimal r;
    big::add_signed(r, x, x.is_negative(), y, y.is_negative(), ctx);
    return r;
}

BigDecimal subtract(const BigDecimal& x, const BigDecimal& y, BigContext& ctx) {
    BigDecimal r;
    big::add_signed(r, x, x.is_negative(), y, !y.is_negative(), ctx);
    return r;
}
