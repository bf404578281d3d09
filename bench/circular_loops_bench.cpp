// circular_loops_bench.cpp -- the circular functions' digit loops in the kernel
// (engine/kernel/circular_loops.h), on each path.
//
// Names: loops/rotation/<path> over the states the tangent loads for the operands of the
// circular range (bench_operands.h) whose reduced angle takes the pseudo-rotation (10^-3 <= y <=
// pi/2 - 10^-3), and loops/vectoring/<path> over the states the arctangent loads for the
// operands of its range (|a| in [10^-2, 10)); path `portable`, or `avx2` (registered only when
// the processor has it), each through its dispatch table.  Each iteration copies one state into the buffers and runs the loop
// on it, cycling through the states.  Counters: steps, the rotations (or vectoring steps) per
// call, and per_step, the time of a call divided by its steps.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_operands.h"
#include "decimal/conversion.h"
#include "engine/kernel/circular_loops.h"
#include "functions/circular/circular_internal.h"

namespace {

struct LoopState {
    unsigned char buffers[3][64];
};

LoopState snapshot() {
    LoopState s;
    for (int b = 0; b < 3; ++b) std::memcpy(s.buffers[b], engine_state.work[b], 64);
    return s;
}

std::vector<BcdNumber> operands(const bench::Range& range) {
    std::vector<BcdNumber> x(bench::kOperands);
    const std::vector<std::string> texts = bench::operand_texts(range, 1);
    for (std::size_t k = 0; k < x.size(); ++k) parse_number(texts[k].c_str(), &x[k]);
    return x;
}

std::vector<LoopState> rotation_states() {
    std::vector<LoopState> states;
    for (const BcdNumber& x : operands(bench::ranges::circular)) {
        copy_number(reg_a(), x);
        tan_reduce();
        if (is_zero(reg_a()) || negative_exponent_count(reg_a()) > 3) continue;  // the series
        if (complement_is_small()) continue;  // the complement's series
        copy_number(reg_a(), reg_t());
        load_angle_fixed();
        states.push_back(snapshot());
    }
    return states;
}

std::vector<LoopState> vectoring_states() {
    std::vector<LoopState> states;
    for (BcdNumber a : operands(bench::ranges::arctangent)) {
        a.flags &= static_cast<unsigned char>(~BCD_FLAG_SIGN);
        copy_number(reg_a(), a);
        load_atan_operand();
        states.push_back(snapshot());
    }
    return states;
}

void run(benchmark::State& st, const std::vector<LoopState>& states, CircularLoopFn loop) {
    const CircularLoopTable& table = circular_loop_table();
    LoopState work;
    std::size_t i = 0;
    double steps = 0;
    for (auto _ : st) {
        std::memcpy(&work, &states[i], sizeof work);
        if (++i == states.size()) i = 0;
        steps += loop(work.buffers[0], work.buffers[1], work.buffers[2], table);
        benchmark::DoNotOptimize(work);
    }
    st.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    st.counters["per_step"] =
        benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

int register_loops() {
    static const std::vector<LoopState> rotation = rotation_states();
    static const std::vector<LoopState> vectoring = vectoring_states();
    struct Path {
        const char* name;
        const DigitsKernel* table;
    };
    std::vector<Path> paths = {{"portable", &digits_kernel_portable()}};
    if (const DigitsKernel* avx2 = digits_kernel_avx2()) paths.push_back({"avx2", avx2});
    for (const Path& p : paths) {
        const DigitsKernel* loops = p.table;
        benchmark::RegisterBenchmark(
            (std::string("loops/rotation/") + p.name).c_str(),
            [loops](benchmark::State& st) { run(st, rotation, loops->circular_rotate); });
        benchmark::RegisterBenchmark(
            (std::string("loops/vectoring/") + p.name).c_str(),
            [loops](benchmark::State& st) { run(st, vectoring, loops->circular_vector); });
    }
    return 0;
}

const int registered = register_loops();

}  // namespace
