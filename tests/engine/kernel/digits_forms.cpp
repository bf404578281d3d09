// digits_forms.cpp -- the forms of the digit-string kernel under test (kept apart from the
// checks: the fixed-size forms are many instantiations and compile on their own).
#include "tests/engine/kernel/digits_forms.h"

#include <utility>

#include "engine/kernel/digits.h"
#include "engine/kernel/dispatch.h"

namespace digits_forms {
namespace {

// Every length 0..kMaxBytes of a routine that takes any length.
template <class Fn>
void every_length(Fn (&slot)[kMaxBytes + 1], Fn fn) {
    for (Fn& s : slot) s = fn;
}

Forms portable_generic() {
    using K = digits_portable;
    Forms f;
    f.name = "portable generic";
    every_length(f.add, static_cast<BinaryFn>(&K::add));
    every_length(f.sub, static_cast<BinaryFn>(&K::sub));
    every_length(f.add_at, &K::add_at);
    every_length(f.sub_at, &K::sub_at);
    every_length(f.add_1, static_cast<SingleFn>(&K::add_1));
    every_length(f.sub_1, static_cast<SingleFn>(&K::sub_1));
    every_length(f.shift_left, static_cast<ShiftFn>(&K::shift_left));
    every_length(f.shift_right, static_cast<ShiftFn>(&K::shift_right));
    every_length(f.shift_right_by, &K::shift_right_by);
    every_length(f.is_zero, static_cast<IsZeroFn>(&K::is_zero));
    for (std::size_t n = 0; n <= kMaxBytes; ++n)
        f.shifted.push_back({n, kAnyDigits, &K::add_shifted, &K::sub_shifted});
    return f;
}

// The routines of a dispatch table, every length (the AVX2 table hands ranges under 33 bytes
// to the portable code).
Forms table_forms(const DigitsKernel& table) {
    Forms f;
    f.name = std::string(table.path) + " table";
    every_length(f.add, table.add);
    every_length(f.sub, table.sub);
    every_length(f.add_at, table.add_at);
    every_length(f.sub_at, table.sub_at);
    return f;
}

// A table's slots for one length each (33..35 bytes) with the generic signature.
const DigitsKernel& portable_table() { return digits_kernel_portable(); }
#if defined(BCDMATH_DIGITS_AVX2)
const DigitsKernel& avx2_table() { return *digits_kernel_avx2(); }
#endif

template <const DigitsKernel& (*Table)(), std::size_t N>
struct FixedSlot {
    static unsigned add(unsigned char* d, const unsigned char* a, const unsigned char* b, std::size_t) { return Table().add_fixed[N - kDigitsVectorBytes](d, a, b); }
    static unsigned sub(unsigned char* d, const unsigned char* a, const unsigned char* b, std::size_t) { return Table().sub_fixed[N - kDigitsVectorBytes](d, a, b); }
};

template <const DigitsKernel& (*Table)()>
Forms table_fixed_forms() {
    Forms f;
    f.name = std::string(Table().path) + " table, slots of one length";
    [&]<std::size_t... N>(std::index_sequence<N...>) {
        ((f.add[N] = &FixedSlot<Table, N>::add, f.sub[N] = &FixedSlot<Table, N>::sub), ...);
    }(std::index_sequence<33, 34, 35>{});
    return f;
}

// The generic routines of digits.h.
Forms front_generic() {
    Forms f;
    f.name = std::string("digits.h generic (") + digits_kernel_path() + ")";
    every_length(f.add, static_cast<BinaryFn>(&digits_add));
    every_length(f.sub, static_cast<BinaryFn>(&digits_sub));
    every_length(f.add_at, &digits_add_at);
    every_length(f.sub_at, &digits_sub_at);
    every_length(f.add_1, static_cast<SingleFn>(&digits_add_1));
    every_length(f.sub_1, static_cast<SingleFn>(&digits_sub_1));
    every_length(f.shift_left, static_cast<ShiftFn>(&digits_shift_left));
    every_length(f.shift_right, static_cast<ShiftFn>(&digits_shift_right));
    every_length(f.shift_right_by, &digits_shift_right_by);
    every_length(f.is_zero, static_cast<IsZeroFn>(&digits_is_zero));
    for (std::size_t n = 0; n <= kMaxBytes; ++n)
        f.shifted.push_back({n, kAnyDigits, &digits_add_shifted, &digits_sub_shifted});
    return f;
}

// The fixed-size routines of digits.h under the names of a path.
struct FrontFixed {
    template <std::size_t N>
    static unsigned add(unsigned char* d, const unsigned char* a, const unsigned char* b) { return digits_add<N>(d, a, b); }
    template <std::size_t N>
    static unsigned sub(unsigned char* d, const unsigned char* a, const unsigned char* b) { return digits_sub<N>(d, a, b); }
    template <std::size_t N>
    static unsigned add_1(unsigned char* s, unsigned v) { return digits_add_1<N>(s, v); }
    template <std::size_t N>
    static unsigned sub_1(unsigned char* s, unsigned v) { return digits_sub_1<N>(s, v); }
    template <std::size_t N>
    static void shift_left(unsigned char* s) { digits_shift_left<N>(s); }
    template <std::size_t N>
    static void shift_right(unsigned char* s) { digits_shift_right<N>(s); }
    template <std::size_t N>
    static unsigned halve(unsigned char* s, unsigned c) { return digits_halve<N>(s, c); }
    template <std::size_t N>
    static int cmp(const unsigned char* a, const unsigned char* b) { return digits_cmp<N>(a, b); }
    template <std::size_t N>
    static bool is_zero(const unsigned char* s) { return digits_is_zero<N>(s); }
};

// The fixed-size forms of length N with the generic signature (the length argument is N).
template <class K, std::size_t N>
struct Fixed {
    static unsigned add(unsigned char* d, const unsigned char* a, const unsigned char* b, std::size_t) { return K::template add<N>(d, a, b); }
    static unsigned sub(unsigned char* d, const unsigned char* a, const unsigned char* b, std::size_t) { return K::template sub<N>(d, a, b); }
    static unsigned add_1(unsigned char* s, std::size_t, unsigned v) { return K::template add_1<N>(s, v); }
    static unsigned sub_1(unsigned char* s, std::size_t, unsigned v) { return K::template sub_1<N>(s, v); }
    static void shift_left(unsigned char* s, std::size_t) { K::template shift_left<N>(s); }
    static void shift_right(unsigned char* s, std::size_t) { K::template shift_right<N>(s); }
    static unsigned halve(unsigned char* s, std::size_t, unsigned c) { return K::template halve<N>(s, c); }
    static int cmp(const unsigned char* a, const unsigned char* b, std::size_t) { return K::template cmp<N>(a, b); }
    static bool is_zero(const unsigned char* s, std::size_t) { return K::template is_zero<N>(s); }
};

// Every fixed-size routine of the portable path (or of digits.h) at length N.
template <class K, std::size_t N>
void add_fixed_length(Forms& f) {
    using F = Fixed<K, N>;
    f.add[N] = &F::add;
    f.sub[N] = &F::sub;
    f.add_1[N] = &F::add_1;
    f.sub_1[N] = &F::sub_1;
    f.shift_left[N] = &F::shift_left;
    f.shift_right[N] = &F::shift_right;
    f.halve[N] = &F::halve;
    f.cmp[N] = &F::cmp;
    f.is_zero[N] = &F::is_zero;
}

template <class K, std::size_t... N>
Forms fixed_forms(std::string name, std::index_sequence<N...>) {
    Forms f;
    f.name = std::move(name) + " fixed";
    (add_fixed_length<K, N>(f), ...);
    return f;
}

// The lengths of the fixed-size forms under test: every length a call site uses (2, 3, 29..35,
// 58, 64) and those at the boundaries of the code.  The routines of digits.h pass a fixed-size
// form on to the portable form or to the table (both tested in full), so for them a few
// lengths on either side of kDigitsVectorBytes show that each length reaches the right one.
using AllLengths = std::index_sequence<1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 23, 24, 25, 29,
                                       30, 31, 32, 33, 34, 35, 36, 40, 47, 48, 49, 58, 63, 64>;
using FrontLengths = std::index_sequence<2, 16, 17, 31, 32, 33, 34, 35, 36, 64>;

#if defined(BCDMATH_DIGITS_AVX2)
// The AVX2 fixed-size forms (addition, subtraction, comparison) hand ranges under 32 bytes, and
// the bytes in front of their blocks, to the portable code: a few short lengths, and every
// case from 32 bytes on.
template <std::size_t N>
void add_avx2_fixed_length(Forms& f) {
    using F = Fixed<digits_avx2, N>;
    f.add[N] = &F::add;
    f.sub[N] = &F::sub;
    f.cmp[N] = &F::cmp;
}

template <std::size_t... N>
Forms avx2_fixed_forms(std::index_sequence<N...>) {
    Forms f;
    f.name = "avx2 fixed";
    (add_avx2_fixed_length<N>(f), ...);
    return f;
}

using VectorLengths =
    std::index_sequence<1, 2, 16, 31, 32, 33, 34, 35, 36, 40, 47, 48, 49, 58, 63, 64>;
#endif

}  // namespace

const std::vector<Forms>& all_forms() {
    static const std::vector<Forms> forms = [] {
        std::vector<Forms> v;
        v.push_back(portable_generic());
        v.push_back(fixed_forms<digits_portable>("portable", AllLengths{}));
        v.push_back(table_forms(digits_kernel_portable()));
        v.push_back(table_fixed_forms<portable_table>());
#if defined(BCDMATH_DIGITS_AVX2)
        if (const DigitsKernel* avx2 = digits_kernel_avx2()) {
            v.push_back(table_forms(*avx2));
            v.push_back(table_fixed_forms<avx2_table>());
            v.push_back(avx2_fixed_forms(VectorLengths{}));
        }
#endif
        v.push_back(front_generic());
        v.push_back(fixed_forms<FrontFixed>(std::string("digits.h (") + digits_kernel_path() + ")",
                                            FrontLengths{}));
        return v;
    }();
    return forms;
}

}  // namespace digits_forms
