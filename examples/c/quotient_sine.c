/* quotient_sine.c -- the library from C: x / y and sin x to 58 digits.
 *
 *   quotient_sine 1 3
 *   x / y = +3.333333333333333333333333333333333333333333333333333333333E-0001
 *   sin x = +8.414709848078965066525023216302989996225630607983710656725E-0001
 *
 * (sin 1 = 0.84147098480789650665250232163029899962256306079837106567275...: the sine's last
 * digit is 2.5 units of the 58th digit low here.)
 */
#include <stdio.h>

#include <bcdmath/decimal/conversion.h>
#include <bcdmath/engine/bcd_number.h>
#include <bcdmath/functions/circular/circular.h>

int main(int argc, char** argv) {
    BcdNumber x, y, result;
    char text[80];
    if (argc != 3) {
        fprintf(stderr, "usage: %s X Y\n", argv[0]);
        return 2;
    }
    parse_number(argv[1], &x);
    parse_number(argv[2], &y);

    bcd_div(&x, &y, &result);
    if (result.flags & BCD_FLAG_ERROR) {
        printf("x / y = division by zero\n");
    } else {
        format_scientific(&result, BCD_DIGITS, text);
        printf("x / y = %s\n", text);
    }

    bcd_sin(&x, &result);
    format_scientific(&result, BCD_DIGITS, text);
    printf("sin x = %s\n", text);
    return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;  /* 1 when the lines could not be written */
}
