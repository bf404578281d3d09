// runner.cpp -- runs every vector file in tests/vectors/, one test per file.
//
// Each case is checked on all 32 bytes, then run again with the result written over its
// first operand (aliasing), and with guard bytes around a separate result (overruns).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/number_text.h"
#include "tests/vectors/vector_ops.h"

// Looks up each vector line's operation by name in a shared map, calls it and compares the result
// with the expected literal. The map has to be filled before the tests run, which static
// initialisers do through the register functions; these wrap plain function pointers in one common
// call shape. Each file found becomes a parameterised test that splits its lines into tokens and
// passes them to run_case.
std::map<std::string, VectorOp>& vector_ops() {
    // Built on the first call, so registrars in other source files can use it whatever order
    // static initialisation takes.
    static std::map<std::string, VectorOp> ops;
    return ops;
}

bool register_op(const char* name, VectorOp op) {
    vector_ops()[name] = std::move(op);
    return true;
}

bool register_unary(const char* name, void (*f)(const BcdNumber*, BcdNumber*)) {
    VectorOp op;
    op.arity = 1;
    op.number = [f](const BcdNumber* const* a, int, BcdNumber* out) { f(a[0], out); };
    return register_op(name, op);
}

bool register_binary(const char* name, void (*f)(const BcdNumber*, const BcdNumber*, BcdNumber*)) {
    VectorOp op;
    op.arity = 2;
    op.number = [f](const BcdNumber* const* a, int, BcdNumber* out) { f(a[0], a[1], out); };
    return register_op(name, op);
}

namespace {

namespace fs = std::filesystem;

std::vector<std::string> vector_files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(BCDMATH_SOURCE_DIR "/tests/vectors"))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order; sorting keeps the test order stable.
    std::sort(names.begin(), names.end());
    return names;
}

class VectorFile : public ::testing::TestWithParam<std::string> {};

void run_case(const std::string& where, const std::vector<std::string>& tokens) {
    auto arrow = std::find(tokens.begin(), tokens.end(), "->");
    // Exactly one token must follow the arrow, which makes arrow[1] below valid.
    ASSERT_TRUE(arrow != tokens.end() && arrow + 2 == tokens.end()) << where << ": expected 'op args -> result'";
    const auto found = vector_ops().find(tokens[0]);
    ASSERT_TRUE(found != vector_ops().end()) << where << ": unknown operation " << tokens[0];
    const VectorOp& op = found->second;
    // For "add 1 2 -> 3" the arrow is at index 3, so 2 operands were given.
    const std::size_t given = static_cast<std::size_t>(arrow - tokens.begin()) - 1;
    ASSERT_EQ(given, static_cast<std::size_t>(op.arity + (op.int_parameter ? 1 : 0))) << where << ": operand count";
    std::vector<BcdNumber> args;
    for (int i = 0; i < op.arity; ++i) args.push_back(num(tokens[1 + i]));
    const int parameter = op.int_parameter ? std::stoi(tokens[1 + op.arity]) : 0;
    std::vector<const BcdNumber*> ptrs;
    // Addresses are taken only once args is complete, since push_back may move its elements.
    for (auto& a : args) ptrs.push_back(&a);
    const std::string& expected_text = arrow[1];

    if (op.int_result) {
        EXPECT_EQ(op.integer(ptrs.data(), parameter), std::stoi(expected_text)) << where;
        return;
    }
    const BcdNumber expected = num(expected_text);
    // A separate result between guard bytes.
    unsigned char block[32 * 3];
    // The result occupies bytes 32 to 63; the 32 bytes on either side must keep this fill.
    std::memset(block, 0xA5, sizeof block);
    BcdNumber* out = reinterpret_cast<BcdNumber*>(block + 32);
    op.number(ptrs.data(), parameter, out);
    EXPECT_PRED_FORMAT2(BytesEqual, expected, *out) << where;
    for (int i = 0; i < 32; ++i) {
        ASSERT_EQ(block[i], 0xA5) << where << ": wrote before the result";
        ASSERT_EQ(block[64 + i], 0xA5) << where << ": wrote past the result";
    }
    if (args.empty()) return;
    // The result written over the first operand.
    std::vector<BcdNumber> copy = args;
    // Pointing into the copy makes the first operand and the output one object, while a second
    // operand stays separate.
    std::vector<const BcdNumber*> cptrs;
    for (auto& a : copy) cptrs.push_back(&a);
    op.number(cptrs.data(), parameter, &copy[0]);
    EXPECT_PRED_FORMAT2(BytesEqual, expected, copy[0]) << where << " (result aliasing the first operand)";
}

TEST_P(VectorFile, AllCasesHold) {
    const std::string path = std::string(BCDMATH_SOURCE_DIR "/tests/vectors/") + GetParam() + ".txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;
    std::string line;
    int number = 0;
    int cases = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cutting before the split allows a comment after a case; a line left without tokens is
        // not counted as one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;
        ++cases;
        // A fatal assertion leaves run_case only, so later lines are still checked.
        run_case(GetParam() + ".txt:" + std::to_string(number), tokens);
    }
    EXPECT_GT(cases, 0) << path << " holds no case";
}

// The file stem becomes the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Vectors, VectorFile, ::testing::ValuesIn(vector_files()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
