// state.cpp -- the engine's working registers, work buffers and scratch bytes.
#include "engine/engine_internal.h"

// One per thread by default (see BCD_ENGINE_STATE_STORAGE); all zeros at the start.
BCD_ENGINE_STATE_STORAGE EngineState engine_state{};

// swap_ab -- exchanges register A and register B (32 bytes each).
void swap_ab() {
    BcdNumber t = reg_a();
    reg_a() = reg_b();
    reg_b() = t;
}
