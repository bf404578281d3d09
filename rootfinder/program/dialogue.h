// dialogue.h -- the console dialogue of the rootfinder program.
#ifndef BCDMATH_ROOTFINDER_PROGRAM_DIALOGUE_H
#define BCDMATH_ROOTFINDER_PROGRAM_DIALOGUE_H

#include <iosfwd>

// Reads the order and the coefficients from in, writes the prompts, messages and roots to out,
// and returns the exit status (0 on success, 1 on an order that is missing, not an integer or
// out of range, a zero leading coefficient, input that ends before every coefficient is read,
// a factor search that found no reliable factor, roots that left the range, or a prompt that
// could not be written, after which it reads nothing more).
int run_dialogue(std::istream& in, std::ostream& out);

#endif  // BCDMATH_ROOTFINDER_PROGRAM_DIALOGUE_H
