// natural.cpp -- big::Natural's storage and the linear-time arithmetic on it (natural.h):
// sums, differences, products and quotients by one limb, digit shifts and the digit queries
// of rounding.  Every carry goes through the limb kernel (limbs.h).
#include "bigdecimal/natural.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

namespace big {

// Delegating to the default constructor gives data_ and capacity_ valid values before reserve
// looks at them.
Natural::Natural(const Natural& other) : Natural() {
    reserve(other.size_);
    std::memcpy(data_, other.data_, other.size_ * sizeof(Limb));
    size_ = other.size_;
}

Natural::Natural(Natural&& other) noexcept : Natural() { swap(other); }

// Storage is reserved before size_ changes, so an allocation that throws leaves the old value in
// place.
Natural& Natural::operator=(const Natural& other) {
    if (this != &other) {
        reserve(other.size_);
        std::memcpy(data_, other.data_, other.size_ * sizeof(Limb));
        size_ = other.size_;
    }
    return *this;
}

// The two values trade places, so other ends up holding this object's former value and storage
// rather than zero.
Natural& Natural::operator=(Natural&& other) noexcept {
    if (this != &other) swap(other);
    return *this;
}

// data_ points either at the object's own inline_ array or at a heap block. A heap pointer can
// change hands, but an inline pointer must never leave its object, so inline limbs are copied
// across and data_ is set to the receiver's own array.
void Natural::swap(Natural& other) noexcept {
    const bool mine_inline = data_ == inline_;
    const bool theirs_inline = other.data_ == other.inline_;
    if (mine_inline && theirs_inline) {
        std::swap(inline_, other.inline_);
    } else if (mine_inline) {
        // The limbs are copied out before other.data_ is redirected; other's heap block then
        // passes to this object, which becomes its one owner.
        std::memcpy(other.inline_, inline_, sizeof inline_);
        data_ = other.data_;
        other.data_ = other.inline_;
    } else if (theirs_inline) {
        std::memcpy(inline_, other.inline_, sizeof inline_);
        other.data_ = data_;
        data_ = inline_;
    } else {
        std::swap(data_, other.data_);
    }
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
}

void Natural::grow(std::size_t n) {
    // Growing by at least half keeps repeated one-limb extensions cheap: at capacity 100, a
    // request for 101 allocates 150. The capacity is stored in 32 bits, so a larger guess falls
    // back to exactly n, and an n beyond that range throws before anything is modified.
    std::size_t capacity = std::max<std::size_t>(n, std::size_t(capacity_) + capacity_ / 2);
    if (capacity > 0xffffffffu) capacity = n;
    if (n > 0xffffffffu) throw std::bad_alloc();
    Limb* fresh = new Limb[capacity];
    std::memcpy(fresh, data_, size_ * sizeof(Limb));
    // The old block is released only after its limbs are copied, and the inline array is never
    // passed to delete[].
    if (data_ != inline_) delete[] data_;
    data_ = fresh;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

// Two limbs suffice, since a 64-bit value is below 2 * 10^19: the upper limb is 0 or 1, and trim
// removes it when 0. Zero ends with no limbs.
void set_value(Natural& a, std::uint64_t value) {
    a.resize_for_overwrite(2);
    a[0] = value % base;
    a[1] = value / base;
    a.trim();
}

int digit_at(const Natural& a, std::int64_t k) {
    const std::size_t limb = static_cast<std::size_t>(k / limb_digits);
    if (k < 0 || limb >= a.size()) return 0;
    Limb rem;
    // Dividing by a power of ten brings the wanted digit to the units place: k = 20 reads limb 1,
    // divides by 10 and takes the last digit.
    const Limb high = div_pow10(a[limb], static_cast<int>(k % limb_digits), rem);
    return static_cast<int>(high % 10);
}

// Limbs {0, 500} give one whole zero limb and two zeros in the next, 19 + 2 = 21. A zero operand
// would send the first loop past the end.
std::int64_t trailing_zero_digits(const Natural& a) {
    assert(!a.is_zero());
    std::size_t limb = 0;
    while (a[limb] == 0) ++limb;
    int zeros = 0;
    Limb x = a[limb];
    while (x % 10 == 0) {
        x /= 10;
        ++zeros;
    }
    return std::int64_t(limb) * limb_digits + zeros;
}

int compare(const Natural& a, const Natural& b) {
    // Comparing lengths first is valid only because operands are trimmed; a leading zero limb
    // would make a number look larger.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return compare_n(a.data(), b.data(), a.size());
}

void add(Natural& r, const Natural& a, const Natural& b) {
    const Natural& longer = a.size() >= b.size() ? a : b;
    const Natural& shorter = a.size() >= b.size() ? b : a;
    // Both lengths are taken before r is resized, because the resize changes the size of an
    // operand that is r.
    const std::size_t n = longer.size(), m = shorter.size();
    // Growing keeps r's limbs, so an operand that is r is read from r's storage afterwards.
    r.resize_for_overwrite(n + 1);
    const Limb* pl = (&longer == &r) ? r.data() : longer.data();
    const Limb* ps = (&shorter == &r) ? r.data() : shorter.data();
    Limb carry = add_n(r.data(), pl, ps, m);
    carry = add_1(r.data() + m, pl + m, n - m, carry);
    r[n] = carry;
    r.trim();
}

void sub(Natural& r, const Natural& a, const Natural& b) {
    assert(compare(a, b) >= 0);
    const std::size_t n = a.size(), m = b.size();
    r.resize_for_overwrite(std::max(n, r.size()));  // r keeps its limbs if it is an operand
    const Limb* pa = (&a == &r) ? r.data() : a.data();
    const Limb* pb = (&b == &r) ? r.data() : b.data();
    const Limb borrow = sub_n(r.data(), pa, pb, m);
    sub_1(r.data() + m, pa + m, n - m, borrow);
    // An r that began longer than a still has stale limbs above n; they are cut off before trim
    // looks for the top limb.
    r.resize_for_overwrite(n);
    r.trim();
}

void add_small(Natural& a, Limb value) {
    const std::size_t n = a.size();
    const Limb carry = add_1(a.data(), a.data(), n, value);
    if (carry != 0) {
        a.resize_for_overwrite(n + 1);
        a[n] = carry;
    }
}

// Requires a >= value, as the final borrow is discarded. The top limb may become zero: 10^19 - 1
// shrinks from two limbs to one.
void sub_small(Natural& a, Limb value) {
    sub_1(a.data(), a.data(), a.size(), value);
    a.trim();
}

void mul_small(Natural& a, Limb m) {
    const std::size_t n = a.size();
    const Limb high = mul_1(a.data(), a.data(), n, m);
    if (high != 0) {
        a.resize_for_overwrite(n + 1);
        a[n] = high;
    }
    // Needed for m = 0, which leaves every limb zero.
    a.trim();
}

Limb divrem_small(Natural& a, Limb d) {
    const Limb rem = divrem_1(a.data(), a.data(), a.size(), d);
    a.trim();
    return rem;
}

void shift_left_limbs(Natural& a, std::size_t k) {
    // Zero must stay without limbs; shifting it would create k leading zero limbs.
    if (a.is_zero() || k == 0) return;
    const std::size_t n = a.size();
    a.resize_for_overwrite(n + k);
    // Source and destination overlap, hence memmove, and it must run before the low k limbs are
    // zeroed.
    std::memmove(a.data() + k, a.data(), n * sizeof(Limb));
    std::memset(a.data(), 0, k * sizeof(Limb));
}

void shift_right_limbs(Natural& a, std::size_t k) {
    if (k == 0) return;
    if (k >= a.size()) {
        a.clear();
        return;
    }
    const std::size_t n = a.size() - k;
    std::memmove(a.data(), a.data() + k, n * sizeof(Limb));
    a.resize_for_overwrite(n);
}

void high_limbs(Natural& r, const Natural& a, std::size_t from) {
    assert(&r != &a);
    if (from >= a.size()) {
        r.clear();
        return;
    }
    r.resize_for_overwrite(a.size() - from);
    std::memcpy(r.data(), a.data() + from, (a.size() - from) * sizeof(Limb));
}

void low_limbs(Natural& r, const Natural& a, std::size_t count) {
    assert(&r != &a);
    const std::size_t n = std::min(count, a.size());
    r.resize_for_overwrite(n);
    std::memcpy(r.data(), a.data(), n * sizeof(Limb));
    // The cut can fall just above zero limbs inside a, so the copy may need trimming, unlike
    // high_limbs, which keeps a's top limb.
    r.trim();
}

void shift_left_digits(Natural& a, std::int64_t k) {
    assert(k >= 0);
    if (a.is_zero() || k == 0) return;
    // The digit part goes first, while the number is still short: k = 40 shifts by 2 digits, then
    // by 2 limbs.
    const int digits = static_cast<int>(k % limb_digits);
    if (digits != 0) {
        const std::size_t n = a.size();
        const Limb out = shift_digits_left(a.data(), a.data(), n, digits);
        if (out != 0) {
            a.resize_for_overwrite(n + 1);
            a[n] = out;
        }
    }
    shift_left_limbs(a, static_cast<std::size_t>(k / limb_digits));
}

std::size_t shifted_copy(Limb* out, const Natural& c, std::int64_t shift) {
    const std::size_t zero_limbs = static_cast<std::size_t>(shift / limb_digits);
    const int digits = static_cast<int>(shift % limb_digits);
    std::memset(out, 0, zero_limbs * sizeof(Limb));
    std::size_t size = zero_limbs + c.size();
    if (digits == 0) {
        std::memcpy(out + zero_limbs, c.data(), c.size() * sizeof(Limb));
    } else {
        // The limb above the copy is written even when nothing spills into it, so out needs that
        // extra room; it is counted only if nonzero.
        out[size] = shift_digits_left(out + zero_limbs, c.data(), c.size(), digits);
        if (out[size] != 0) ++size;
    }
    return size;
}

Fraction drop_digits_from(Natural& out, const Natural& a, std::int64_t k, bool sticky) {
    assert(k >= 0);
    assert(k >= 1 || !sticky);
    // Returning here also keeps k - 1 below from going negative.
    if (k == 0) {
        if (&out != &a) out = a;
        return Fraction::zero;
    }
    const std::int64_t digits = digit_count(a);
    // With k above the digit count the value is under a tenth of a unit, hence below half. When k
    // equals the count, the top digit still decides: 7 with k = 1 leaves 0 and above_half.
    if (k > digits) {
        const bool nonzero = !a.is_zero() || sticky;
        out.clear();
        return nonzero ? Fraction::below_half : Fraction::zero;
    }
    // The first digit dropped (position k - 1) and whether anything below it is nonzero.
    const std::size_t limb = static_cast<std::size_t>((k - 1) / limb_digits);
    const int position = static_cast<int>((k - 1) % limb_digits);
    Limb below;
    // For 12350 and k = 2, position is 1, so the quotient is 1235, first is 5 and below is 0: out
    // becomes 123 and the result is half, or above_half if sticky is set. This must be read before
    // the shift, which overwrites a when out is a.
    const int first = static_cast<int>(div_pow10(a[limb], position, below) % 10);
    const bool rest = sticky || below != 0 || any_nonzero(a.data(), limb);
    const std::size_t whole = static_cast<std::size_t>(k / limb_digits);
    const int shift = static_cast<int>(k % limb_digits);
    if (&out == &a) {
        shift_right_limbs(out, whole);
        if (shift != 0) shift_digits_right(out.data(), out.data(), out.size(), shift);
    } else {
        const std::size_t n = a.size() - whole;
        out.resize_for_overwrite(n);
        if (shift != 0) {
            shift_digits_right(out.data(), a.data() + whole, n, shift);
        } else {
            std::memcpy(out.data(), a.data() + whole, n * sizeof(Limb));
        }
    }
    out.trim();
    if (first > 5 || (first == 5 && rest)) return Fraction::above_half;
    if (first == 5) return Fraction::half;
    return (first != 0 || rest) ? Fraction::below_half : Fraction::zero;
}

}  // namespace big
