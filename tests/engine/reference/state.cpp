// state.cpp -- the reference engine's working registers, work buffers, multiples table and scratch.
#include "tests/engine/reference/reference_internal.h"

namespace reference_engine {

// One per thread; all zeros at the start.
constinit thread_local EngineState engine_state{};

// swap_ab -- exchanges register A and register B (32 bytes each).
void swap_ab() {
    BcdNumber t = reg_a();
    reg_a() = reg_b();
    reg_b() = t;
}

BcdNumber& register_a() { return reg_a(); }
BcdNumber& register_b() { return reg_b(); }
BcdNumber& register_r() { return reg_r(); }
unsigned char& shift_count() { return engine_state.shift_count; }

}  // namespace reference_engine
