// digits_kernel_forms.cpp -- the forms of the digit-string kernel under test (kept apart from
// the checks: the fixed-size forms are many instantiations and compile on their own).
#include "tests/engine/digits_kernel_forms.h"

#include <utility>

#include "engine/digits.h"

namespace digits_kernel_forms {
namespace {

template <class K>
Forms generic_forms(std::string name) {
    Forms f;
    f.name = std::move(name) + " generic";
    for (std::size_t n = 0; n <= kMaxBytes; ++n) {
        f.add[n] = static_cast<BinaryFn>(&K::add);
        f.sub[n] = static_cast<BinaryFn>(&K::sub);
        f.add_at[n] = static_cast<AtFn>(&K::add_at);
        f.sub_at[n] = static_cast<AtFn>(&K::sub_at);
        f.add_1[n] = static_cast<SingleFn>(&K::add_1);
        f.sub_1[n] = static_cast<SingleFn>(&K::sub_1);
        f.shift_left[n] = static_cast<ShiftFn>(&K::shift_left);
        f.shift_right[n] = static_cast<ShiftFn>(&K::shift_right);
        f.shift_right_by[n] = static_cast<ShiftByFn>(&K::shift_right_by);
        f.halve[n] = static_cast<HalveFn>(&K::halve);
        f.cmp[n] = static_cast<CmpFn>(&K::cmp);
        f.is_zero[n] = static_cast<IsZeroFn>(&K::is_zero);
        f.shifted.push_back({n, kAnyDigits, static_cast<ShiftedFn>(&K::add_shifted),
                             static_cast<ShiftedFn>(&K::sub_shifted)});
    }
    return f;
}

// The fixed-size forms of length N with the generic signature (the length argument is N).
template <class K, std::size_t N>
struct Fixed {
    static unsigned add(unsigned char* d, const unsigned char* a, const unsigned char* b, std::size_t) { return K::template add<N>(d, a, b); }
    static unsigned sub(unsigned char* d, const unsigned char* a, const unsigned char* b, std::size_t) { return K::template sub<N>(d, a, b); }
    static unsigned add_at(unsigned char* acc, std::size_t o, const unsigned char* s, std::size_t) { return K::template add_at<N>(acc, o, s); }
    static unsigned sub_at(unsigned char* acc, std::size_t o, const unsigned char* s, std::size_t) { return K::template sub_at<N>(acc, o, s); }
    static unsigned add_1(unsigned char* s, std::size_t, unsigned v) { return K::template add_1<N>(s, v); }
    static unsigned sub_1(unsigned char* s, std::size_t, unsigned v) { return K::template sub_1<N>(s, v); }
    static void shift_left(unsigned char* s, std::size_t) { K::template shift_left<N>(s); }
    static void shift_right(unsigned char* s, std::size_t) { K::template shift_right<N>(s); }
    static void shift_right_by(unsigned char* s, std::size_t, std::size_t k) { K::template shift_right_by<N>(s, k); }
    static unsigned halve(unsigned char* s, std::size_t, unsigned c) { return K::template halve<N>(s, c); }
    static int cmp(const unsigned char* a, const unsigned char* b, std::size_t) { return K::template cmp<N>(a, b); }
    static bool is_zero(const unsigned char* s, std::size_t) { return K::template is_zero<N>(s); }
    template <std::size_t S>
    static unsigned add_shifted(unsigned char* d, const unsigned char* a, std::size_t, const unsigned char* s, std::size_t, std::size_t k) {
        return K::template add_shifted<N, S>(d, a, s, k);
    }
    template <std::size_t S>
    static unsigned sub_shifted(unsigned char* d, const unsigned char* a, std::size_t, const unsigned char* s, std::size_t, std::size_t k) {
        return K::template sub_shifted<N, S>(d, a, s, k);
    }
};

template <class K, std::size_t N>
void add_fixed_length(Forms& f) {
    using F = Fixed<K, N>;
    f.add[N] = &F::add;
    f.sub[N] = &F::sub;
    f.add_at[N] = &F::add_at;
    f.sub_at[N] = &F::sub_at;
    f.add_1[N] = &F::add_1;
    f.sub_1[N] = &F::sub_1;
    f.shift_left[N] = &F::shift_left;
    f.shift_right[N] = &F::shift_right;
    f.shift_right_by[N] = &F::shift_right_by;
    f.halve[N] = &F::halve;
    f.cmp[N] = &F::cmp;
    f.is_zero[N] = &F::is_zero;
}

template <class K, std::size_t N, std::size_t S>
void add_fixed_shifted(Forms& f) {
    using F = Fixed<K, N>;
    f.shifted.push_back({N, S, &F::template add_shifted<S>, &F::template sub_shifted<S>});
}

// The lengths of the fixed-size forms under test: every length a call site uses (2, 3, 4,
// 29..35, 64) and those at the boundaries of the code.  The routines of digits.h pass a fixed-
// size form on to one of the paths' forms (tested in full), so for them a few lengths show
// that each length reaches the right form.
using AllLengths = std::index_sequence<1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 23, 24, 25, 29,
                                       30, 31, 32, 33, 34, 35, 36, 40, 47, 48, 49, 63, 64>;
using SomeLengths = std::index_sequence<2, 16, 17, 31, 33, 64>;
// The AVX2 path hands ranges under 32 bytes, and the bytes in front of its blocks, to the
// portable code: a few short lengths, and every case from 32 bytes on.
using VectorLengths = std::index_sequence<1, 2, 16, 31, 32, 33, 34, 35, 36, 40, 47, 48, 49, 63, 64>;

template <class K, std::size_t... N>
Forms fixed_forms(std::string name, std::index_sequence<N...>, bool all_pairs) {
    Forms f;
    f.name = std::move(name) + " fixed";
    (add_fixed_length<K, N>(f), ...);
    // The pairs the call sites use (32, 64), (33, 64), (34, 64), (33, 60), and pairs that meet
    // short and odd sources, sources longer than the range and the block boundaries.
    add_fixed_shifted<K, 32, 64>(f);
    add_fixed_shifted<K, 33, 64>(f);
    add_fixed_shifted<K, 34, 64>(f);
    add_fixed_shifted<K, 33, 60>(f);
    add_fixed_shifted<K, 7, 9>(f);
    if (!all_pairs) return f;
    add_fixed_shifted<K, 16, 31>(f);
    add_fixed_shifted<K, 17, 34>(f);
    add_fixed_shifted<K, 20, 7>(f);
    add_fixed_shifted<K, 31, 61>(f);
    add_fixed_shifted<K, 40, 81>(f);
    add_fixed_shifted<K, 64, 128>(f);
    return f;
}

}  // namespace

const std::vector<Forms>& all_forms() {
    static const std::vector<Forms> forms = [] {
        std::vector<Forms> v;
        v.push_back(generic_forms<digits_portable>("portable"));
        v.push_back(fixed_forms<digits_portable>("portable", AllLengths{}, true));
#if defined(BCDMATH_DIGITS_AVX2)
        if (digits_avx2_supported()) {
            v.push_back(generic_forms<digits_avx2>("avx2"));
            v.push_back(fixed_forms<digits_avx2>("avx2", VectorLengths{}, true));
        }
#endif
        v.push_back(generic_forms<digits_dispatched>(std::string("digits.h (") + digits_kernel_path() + ")"));
        v.push_back(fixed_forms<digits_dispatched>(std::string("digits.h (") + digits_kernel_path() + ")", SomeLengths{}, false));
        return v;
    }();
    return forms;
}


}  // namespace digits_kernel_forms
