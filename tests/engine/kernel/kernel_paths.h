// kernel_paths.h -- the dispatch tables the kernel's tests run through: the portable table, the
// AVX2 table when the processor has it, and the table chosen for the process.
#ifndef BCDMATH_TESTS_ENGINE_KERNEL_KERNEL_PATHS_H
#define BCDMATH_TESTS_ENGINE_KERNEL_KERNEL_PATHS_H

#include <string>
#include <vector>

#include "engine/kernel/dispatch.h"

struct KernelPath {
    std::string name;
    const DigitsKernel* table;
};

inline std::vector<KernelPath> kernel_paths() {
    std::vector<KernelPath> out{{"portable", &digits_kernel_portable()}};
    if (const DigitsKernel* avx2 = digits_kernel_avx2()) out.push_back({"avx2", avx2});
    out.push_back({std::string("chosen (") + digits_kernel().path + ")", &digits_kernel()});
    return out;
}

#endif  // BCDMATH_TESTS_ENGINE_KERNEL_KERNEL_PATHS_H
