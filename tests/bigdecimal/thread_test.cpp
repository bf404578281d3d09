// thread_test.cpp -- BigDecimal in several threads at once gives what one thread gives: each
// thread has its own default context, scratch storage and transform tables.  Run under
// ThreadSanitizer by scripts/thread_check.sh.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bigdecimal/bigdecimal.h"

namespace {

// Products by the transform, quotients through Newton's reciprocal, roots, and the operators
// under a local default context.
std::vector<std::string> work(int k) {
    std::vector<std::string> out;
    BigContext wide(30000), mid(2500), narrow(60, BigRounding::floor);
    const BigDecimal x = divide(BigDecimal(k + 2), BigDecimal(7), wide);
    out.push_back(to_string(multiply(x, x, wide)));
    out.push_back(to_string(divide(BigDecimal(1), plus(x, mid), mid)));
    out.push_back(to_string(sqrt(BigDecimal(k + 3), mid)));
    BigLocalContext local(narrow);
    out.push_back(to_string(BigDecimal(k + 1) / BigDecimal(3) + BigDecimal("0.5")));
    return out;
}

TEST(Threads, BigDecimalInEightThreadsGivesWhatOneGives) {
    std::vector<std::vector<std::string>> expected;
    for (int k = 0; k < 8; ++k) expected.push_back(work(k));
    std::vector<std::vector<std::string>> got(8);
    std::vector<std::thread> threads;
    for (int k = 0; k < 8; ++k) threads.emplace_back([k, &got] { got[k] = work(k); });
    for (std::thread& t : threads) t.join();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(got[k], expected[k]) << "thread " << k;
}

}  // namespace
