// recorded_test.cpp -- every build holds today's outputs of the elementary functions, byte for
// byte: each record of tests/functions/recorded/data/<fn>.txt is computed again and all 32
// bytes of the result compared.  One test per function; a failure names the line, the
// arguments and both results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/functions/recorded/recorded.h"

namespace {

std::vector<std::string> function_names() {
    std::vector<std::string> names;
    for (const EntryPoint& f : entry_points()) names.emplace_back(f.name);
    return names;
}

class RecordedOutputs : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedOutputs, EveryRecordHolds) {
    const std::string path = std::string(BCDMATH_SOURCE_DIR "/tests/functions/recorded/data/") + GetParam() + ".txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;
    const EntryPoint* f = find_entry_point(GetParam());
    ASSERT_NE(f, nullptr);
    PolyTables tables;
    std::size_t records = 0, differing = 0, number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (parse_table_line(line, tables)) continue;
        std::string name;
        Arguments args;
        BcdNumber expected;
        ASSERT_TRUE(parse_record_line(line, name, args, expected)) << path << ":" << number << ": not a record";
        ASSERT_EQ(name, GetParam()) << path << ":" << number;
        ++records;
        const BcdNumber actual = evaluate(*f, args, tables);
        if (std::memcmp(&actual, &expected, sizeof actual) != 0 && ++differing <= 10)
            ADD_FAILURE() << path << ":" << number << ": " << record_line(*f, args, expected) << "\n  now gives "
                          << to_hex(actual);
    }
    EXPECT_EQ(differing, 0u) << "of " << records << " records";
    EXPECT_GE(records, 500u) << path;
}

INSTANTIATE_TEST_SUITE_P(Recorded, RecordedOutputs, ::testing::ValuesIn(function_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every entry point has its file.
TEST(RecordedFiles, OneFilePerEntryPoint) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(BCDMATH_SOURCE_DIR "/tests/functions/recorded/data"))
        if (entry.path().extension() == ".txt") files.push_back(entry.path().stem().string());
    std::sort(files.begin(), files.end());
    std::vector<std::string> names = function_names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(files, names);
}

}  // namespace
