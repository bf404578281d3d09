/* conversion.h -- numbers to and from text and doubles, and the display-digits setting.
 *
 * Every conversion between text and number passes through the canonical text, the 66-character
 * scientific form of a number (and its terminator):
 *
 *     "+0.000000000000000000000000000000000000000000000000000000000E+0000"
 *      0 = sign, 1 = d1, 2 = '.', 3..59 = d2..d58, 60 = 'E', 61 = exponent sign,
 *      62..65 = the four exponent digits, 66 = NUL
 *
 * Text buffers are the caller's: canonical texts need 67 characters, output texts 80.
 * No conversion reports an error: text that is not a well-formed number still yields a number
 * by the scanning rules, and text without a nonzero digit yields zero.
 *
 * The formatters round through the engine's working registers, so no conversion may run
 * while another engine operation is in progress on the same thread (each thread has its own
 * registers).
 */
#ifndef BCDMATH_DECIMAL_CONVERSION_H
#define BCDMATH_DECIMAL_CONVERSION_H

#include <stddef.h>

#include "engine/bcd_number.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Characters a number word may consist of; parse_number cuts a word to its leading run. */
#define BCD_NUMBER_CHARACTERS "+-.0123456789eE"

/* Size of the buffer an output text needs (format_scientific, format_display, format_fixed). */
#define BCD_OUTPUT_BUFFER 80

/* parse_number -- out = the number that the leading run of number characters of the
 * terminated text stands for: "1.5abc" is 1.5, "1,5" is 1, "abc" is zero. */
void parse_number(const char* text, BcdNumber* out);

/* scan_number_text -- canonical = the canonical text of text[0..length).  The walk stops at
 * the first 'e' or 'E'; before it, leading zeros are skipped, the last '.' is the point, a
 * '-' anywhere makes the number negative, every other character is ignored.  Digits beyond
 * the 58th are dropped (truncation) but still count for the magnitude.  The exponent text
 * after the letter is read like a decimal integer (white space, one sign, digits up to the
 * first non-digit; any length, saturating) and the exponent clamped to -9999..+9999.  Without
 * a nonzero digit the result is the zero text with a plus sign.  canonical: 67 chars. */
void scan_number_text(const char* text, size_t length, char* canonical);

/* pack_number_text -- out = the record of a canonical text: sign and exponent sign from
 * positions 0 and 61, the digits from their characters' low four bits.  Nothing is checked;
 * positions 2 and 60 are not read, no flag other than the two signs is set. */
void pack_number_text(const char* canonical, BcdNumber* out);

/* unpack_number_text -- canonical = all 58 digits, both signs and the exponent of x,
 * unrounded.  The overflow marker and the error flag are not shown.  canonical: 67 chars. */
void unpack_number_text(const BcdNumber* x, char* canonical);

/* format_scientific -- text = x rounded half up to n significant digits (bcd_round), in the
 * canonical layout with n mantissa digits: n + 8 characters and the terminator.  n is meant to
 * lie in 2..58; a count outside 1..58 is brought to the nearer end of that range so that the
 * text never needs more than 66 characters.  text: >= 80 chars. */
void format_scientific(const BcdNumber* x, int n, char* text);

/* format_display -- format_scientific with the display digits (58 until changed). */
void format_display(const BcdNumber* x, char* text);

/* format_fixed -- text = x in fixed-point form with a decimals after the point, rounded half
 * up: "+123.46" for 123.456 and a = 2, "+12345" for 12345 and a = 0 (no point), "+0.0013" for
 * 0.00125 and a = 4.  When the exponent e of x is at most -a or above 58 - a, or a lies
 * outside 0..58, the text is the unrounded canonical text instead.  text: >= 80 chars. */
void format_fixed(const BcdNumber* x, int decimals, char* text);

/* set_display_digits -- the display digits of the calling thread become k when
 * 2 <= k <= 58; any other value is ignored.  Each thread has its own setting, 58 at first. */
void set_display_digits(int k);

/* from_double -- out = the number that the "%lg" text of d stands for (at most 6 significant
 * digits): 0.1 is exactly one tenth, 1.0 / 3 is 0.333333.  Infinities and not-a-numbers give
 * zero. */
void from_double(double d, BcdNumber* out);

/* to_double -- the canonical text of x read with "%lf". */
double to_double(const BcdNumber* x);

/* read_number_text -- reads one white-space-delimited word of any length from standard input
 * and scans it whole (not cut to the number characters: "1x2" reads as 12) into canonical
 * (67 chars).  Returns 1; returns 0 and leaves canonical unchanged when the input ends or
 * fails before a word is read. */
int read_number_text(char* canonical);

/* read_number -- read_number_text, then pack_number_text into out.  Returns 1; returns 0 and
 * leaves out unchanged when no word could be read. */
int read_number(BcdNumber* out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* BCDMATH_DECIMAL_CONVERSION_H */
