// digits_forms.h -- the forms of the digit-string kernel that digits_test.cpp checks: the
// generic and the fixed-size routines of the portable path, the routines of each dispatch
// table (with the AVX2 fixed-size forms the column algorithms call), and the routines of
// digits.h, each presented with the generic signature.
#ifndef BCDMATH_TESTS_ENGINE_KERNEL_DIGITS_FORMS_H
#define BCDMATH_TESTS_ENGINE_KERNEL_DIGITS_FORMS_H

#include <cstddef>
#include <string>
#include <vector>

namespace digits_forms {

constexpr std::size_t kMaxBytes = 64;

// A form exists only for the routines and lengths (and source lengths) it has.
using BinaryFn = unsigned (*)(unsigned char*, const unsigned char*, const unsigned char*, std::size_t);
using ShiftedFn = unsigned (*)(unsigned char*, const unsigned char*, std::size_t,
                               const unsigned char*, std::size_t, std::size_t);
using AtFn = unsigned (*)(unsigned char*, std::size_t, const unsigned char*, std::size_t);
using SingleFn = unsigned (*)(unsigned char*, std::size_t, unsigned);
using ShiftFn = void (*)(unsigned char*, std::size_t);
using ShiftByFn = void (*)(unsigned char*, std::size_t, std::size_t);
using HalveFn = unsigned (*)(unsigned char*, std::size_t, unsigned);
using CmpFn = int (*)(const unsigned char*, const unsigned char*, std::size_t);
using IsZeroFn = bool (*)(const unsigned char*, std::size_t);

// One form of every routine it has, for each length 0..kMaxBytes where it exists (null
// elsewhere).
struct Forms {
    std::string name;
    BinaryFn add[kMaxBytes + 1] = {}, sub[kMaxBytes + 1] = {};
    AtFn add_at[kMaxBytes + 1] = {}, sub_at[kMaxBytes + 1] = {};  // by m
    SingleFn add_1[kMaxBytes + 1] = {}, sub_1[kMaxBytes + 1] = {};
    ShiftFn shift_left[kMaxBytes + 1] = {}, shift_right[kMaxBytes + 1] = {};
    ShiftByFn shift_right_by[kMaxBytes + 1] = {};
    HalveFn halve[kMaxBytes + 1] = {};
    CmpFn cmp[kMaxBytes + 1] = {};
    IsZeroFn is_zero[kMaxBytes + 1] = {};
    // The shifted forms by (n, s_digits); a generic form takes any s_digits (kAnyDigits).
    struct Shifted {
        std::size_t n, s_digits;
        ShiftedFn add, sub;
    };
    std::vector<Shifted> shifted;
};

constexpr std::size_t kAnyDigits = ~std::size_t{0};

// The forms of the portable path, of the portable table, of the AVX2 table and the AVX2
// fixed-size forms where the processor has AVX2, and of digits.h (on the table chosen for the
// process).
const std::vector<Forms>& all_forms();

}  // namespace digits_forms

#endif  // BCDMATH_TESTS_ENGINE_KERNEL_DIGITS_FORMS_H
