// pack.cpp -- pack_number_text and unpack_number_text: canonical text to record and back.
//
// Canonical text positions: 0 sign, 1 d1, 2 '.', 3..59 d2..d58, 60 'E', 61 exponent sign,
// 62..65 exponent digits, 66 NUL.  Packing takes each digit as the low four bits of its
// character and checks nothing; unpacking shows the two signs and all digits, never the
// overflow marker or the error flag, so a saturated number prints as its digits.
#include <cstring>

#include "decimal/conversion.h"

namespace {

constexpr char kZeroText[] = "+0.000000000000000000000000000000000000000000000000000000000E+0000";

// Text position of mantissa digit k (0-based: d1 is k = 0).
constexpr std::size_t digit_position(std::size_t k) { return k == 0 ? 1 : k + 2; }

unsigned char pack_pair(char high, char low) {
    return static_cast<unsigned char>(((static_cast<unsigned char>(high) & 0x0F) << 4) |
                                      (static_cast<unsigned char>(low) & 0x0F));
}

char digit_char(unsigned nibble) { return static_cast<char>('0' + nibble); }

}  // namespace

void pack_number_text(const char* canonical, BcdNumber* out) {
    BcdNumber x;
    x.flags = static_cast<unsigned char>((canonical[0] == '-' ? BCD_FLAG_SIGN : 0) |
                                         (canonical[61] == '-' ? BCD_FLAG_EXPONENT_SIGN : 0));
    x.exponent[0] = pack_pair(canonical[62], canonical[63]);
    x.exponent[1] = pack_pair(canonical[64], canonical[65]);
    for (std::size_t b = 0; b < BCD_MANTISSA_BYTES; ++b)
        x.mantissa[b] = pack_pair(canonical[digit_position(2 * b)], canonical[digit_position(2 * b + 1)]);
    *out = x;
}

void unpack_number_text(const BcdNumber* x, char* canonical) {
    std::memcpy(canonical, kZeroText, sizeof kZeroText);
    if (x->flags & BCD_FLAG_SIGN) canonical[0] = '-';
    if (x->flags & BCD_FLAG_EXPONENT_SIGN) canonical[61] = '-';
    for (std::size_t b = 0; b < 2; ++b) {
        canonical[62 + 2 * b] = digit_char(x->exponent[b] >> 4);
        canonical[63 + 2 * b] = digit_char(x->exponent[b] & 0x0F);
    }
    for (std::size_t b = 0; b < BCD_MANTISSA_BYTES; ++b) {
        canonical[digit_position(2 * b)] = digit_char(x->mantissa[b] >> 4);
        canonical[digit_position(2 * b + 1)] = digit_char(x->mantissa[b] & 0x0F);
    }
}
