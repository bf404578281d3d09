// circular_loops_reference.h -- the circular loops as byte loops: one rotation or vectoring
// step at a time on the digit strings in their buffers, through the digit-string kernel, as
// the circular functions ran them before their loops were kept in registers.  The reference
// of the loops in engine/kernel/circular_loops.h: the same state in, the same bytes out.
#ifndef BCDMATH_TESTS_ENGINE_KERNEL_CIRCULAR_LOOPS_REFERENCE_H
#define BCDMATH_TESTS_ENGINE_KERNEL_CIRCULAR_LOOPS_REFERENCE_H

// The buffers as engine/kernel/circular_loops.h describes them, 64 bytes each; `window` is a
// fourth buffer of 64 bytes for the window Y x 10^-k.  `rows` is the arctangent table.
// The rotation clears the window bytes it needs row by row; the vectoring needs window bytes
// 0..34 cleared before it starts.  Both return the number of steps made.
unsigned reference_rotation(unsigned char* angle, unsigned char* field, unsigned char* x,
                            unsigned char* window, const unsigned char* rows);
unsigned reference_vectoring(unsigned char* angle, unsigned char* field, unsigned char* x,
                             unsigned char* window, const unsigned char* rows);

#endif  // BCDMATH_TESTS_ENGINE_KERNEL_CIRCULAR_LOOPS_REFERENCE_H
