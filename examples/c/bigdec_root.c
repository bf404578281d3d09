/* bigdec_root.c -- decimal numbers of any precision from C (<bcdmath/bigdec.h>): the square
 * root of a number to the digits asked for, under each rounding that brackets it, and what a
 * division by zero gives.
 *
 *   bigdec_root 2 50
 */
#include <bcdmath/bigdec.h>
#include <stdio.h>
#include <stdlib.h>

static int print(const char* label, const BigDec* x) {
    char text[4096];
    const int64_t length = bigdec_to_string(x, BIGDEC_FORM_SCIENTIFIC, text, sizeof text);
    if (length < 0 || (size_t)length >= sizeof text) return 1;
    printf("%s %s\n", label, text);
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: bigdec_root NUMBER DIGITS\n");
        return 2;
    }
    BigDecContext down, up;
    const long digits = strtol(argv[2], NULL, 10);
    if (bigdec_context_init(&down, digits, BIGDEC_ROUND_FLOOR) != 0 ||
        bigdec_context_init(&up, digits, BIGDEC_ROUND_CEILING) != 0) {
        fprintf(stderr, "bigdec_root: digits must be 1 to %lld\n", (long long)BIGDEC_MAX_PRECISION);
        return 2;
    }
    BigDec* x = bigdec_new();
    BigDec* low = bigdec_new();
    BigDec* high = bigdec_new();
    BigDec* zero = bigdec_new();
    int status = 1;
    if (x && low && high && zero && bigdec_from_string(x, argv[1]) == 0) {
        const int raised = bigdec_sqrt(low, x, &down);
        bigdec_sqrt(high, x, &up);
        status = print("sqrt below:", low) | print("sqrt above:", high);
        printf("exact: %s\n", (raised & BIGDEC_INEXACT) ? "no" : "yes");
        if (bigdec_div(high, x, zero, &down) & BIGDEC_DIVISION_BY_ZERO) status |= print("x / 0:", high);
    } else {
        fprintf(stderr, "bigdec_root: not a number: %s\n", argv[1]);
    }
    bigdec_free(x);
    bigdec_free(low);
    bigdec_free(high);
    bigdec_free(zero);
    return status;
}
