// replay_main.cpp -- runs a fuzz target's LLVMFuzzerTestOneInput over files, outside libFuzzer.
//
//     fuzz_replay_<target> PATH...
//
// Each PATH is a file or a directory whose files (not recursing) are run in name order.  A
// failed check aborts the program; it exits 1 when no file was found at all, so that a missing
// corpus does not pass as an empty one.  The time of the slowest input is printed.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> inputs_of(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(path)) {
        files.push_back(path);
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    double slowest = 0;
    std::string slowest_name;
    for (int k = 1; k < argc; ++k) {
        for (const std::filesystem::path& file : inputs_of(argv[k])) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            std::fprintf(stderr, "%s (%zu bytes)\n", file.c_str(), bytes.size());
            const auto start = std::chrono::steady_clock::now();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            const std::chrono::duration<double> seconds_taken = std::chrono::steady_clock::now() - start;
            const double seconds = seconds_taken.count();
            if (seconds > slowest) slowest = seconds, slowest_name = file.filename().string();
            ++count;
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "no input files found\n");
        return 1;
    }
    std::printf("%zu inputs replayed; slowest %.3f s (%s)\n", count, slowest, slowest_name.c_str());
    return 0;
}
