// record_outputs.cpp -- writes and checks the recorded outputs of the elementary functions.
//
//   record_outputs --write DIR [FN...]          the committed records: DIR/<fn>.txt
//   record_outputs --dump DIR [FN...]           the by-hand records (300,000 per function)
//   record_outputs --digests [FN...]            their SHA-256 digests, in sha256sum's form
//   record_outputs --check-digests FILE [FN...] recompute them and compare with FILE
//   record_outputs --sha256 FILE...             the SHA-256 digest of each file
// Options: --count N (records per function instead of 300,000 for --dump, --digests and
// --check-digests), --jobs N (functions computed at once, one thread each; default 8, always 1
// with the process-wide engine state), --if-requested (with --check-digests: exit 77, "skipped",
// unless BCDMATH_RECORDED_FULL is set in the environment).
//
// The digest of a function is that of the text --dump writes for it, so `sha256sum -c FILE`
// run in a dump folder checks the same thing with another program, and two dump folders made
// by different builds can be compared with diff to find the first argument that differs.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/functions/recorded/recorded.h"
#include "tests/functions/recorded/sha256.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: record_outputs --write DIR | --dump DIR | --digests | --check-digests FILE |"
                 " --sha256 FILE... [--count N] [--jobs N] [--if-requested] [FN...]\n");
    return 2;
}

// The records of one function, in blocks of lines, to `sink` (tables first for bcd_poly).
template <typename Sink>
void produce(const EntryPoint& f, std::size_t count, Sink&& sink) {
    if (f.polynomial) sink(table_lines(poly_tables()));
    const std::vector<Arguments> args = argument_sequence(f, count);
    std::string block;
    for (std::size_t i = 0; i < args.size(); ++i) {
        block += record_line(f, args[i], evaluate(f, args[i], poly_tables()));
        block += '\n';
        if (block.size() > (1u << 16)) {
            sink(block);
            block.clear();
        }
    }
    sink(block);
}

struct Outcome {
    std::string digest;
    double seconds = 0;
    bool written = true;
};

// Runs `work` for every function on `jobs` threads; results in the functions' order.
template <typename Work>
std::vector<Outcome> for_each_function(const std::vector<const EntryPoint*>& functions, unsigned jobs, Work work) {
    std::vector<Outcome> outcomes(functions.size());
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i; (i = next++) < functions.size();) {
            const auto t0 = std::chrono::steady_clock::now();
            outcomes[i] = work(*functions[i]);
            outcomes[i].seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) threads.emplace_back(run);
    run();
    for (std::thread& t : threads) t.join();
    return outcomes;
}

std::string file_name(const EntryPoint& f) { return std::string(f.name) + ".txt"; }

// FILE in sha256sum's form: "<digest>  <fn>.txt" per line.
bool read_digests(const std::string& path, std::map<std::string, std::string>& digests) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string digest, name;
        if (words >> digest >> name) digests[name] = digest;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode, target;
    std::size_t count = kByHandCount;
    bool count_given = false;
    bool if_requested = false;
#ifdef BCDMATH_STATIC_STATE
    unsigned jobs = 1;
    const bool threads_allowed = false;
#else
    unsigned jobs = 8;
    const bool threads_allowed = true;
#endif
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--write" || a == "--dump" || a == "--check-digests") {
            if (i + 1 >= argc) return usage();
            mode = a;
            target = argv[++i];
        } else if (a == "--digests" || a == "--sha256") {
            mode = a;
        } else if (a == "--count" && i + 1 < argc) {
            count = std::strtoul(argv[++i], nullptr, 10);
            count_given = true;
        } else if (a == "--jobs" && i + 1 < argc) {
            jobs = static_cast<unsigned>(std::max(1L, std::strtol(argv[++i], nullptr, 10)));
        } else if (a == "--if-requested") {
            if_requested = true;
        } else if (!a.empty() && a[0] == '-') {
            return usage();
        } else {
            names.push_back(a);
        }
    }
    if (mode.empty()) return usage();
    if (!threads_allowed) jobs = 1;

    if (mode == "--sha256") {
        for (const std::string& path : names) {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                return 1;
            }
            std::ostringstream text;
            text << in.rdbuf();
            Sha256 h;
            h.update(text.str());
            std::printf("%s  %s\n", h.hex_digest().c_str(), path.c_str());
        }
        return 0;
    }
    if (mode == "--check-digests" && if_requested && std::getenv("BCDMATH_RECORDED_FULL") == nullptr) {
        std::printf("skipped: set BCDMATH_RECORDED_FULL=1 to check the %zu-argument digests\n", count);
        return 77;
    }

    std::vector<const EntryPoint*> functions;
    for (const EntryPoint& f : entry_points())
        if (names.empty() || std::find(names.begin(), names.end(), f.name) != names.end()) functions.push_back(&f);
    if (functions.size() != (names.empty() ? entry_points().size() : names.size())) {
        std::fprintf(stderr, "unknown function name among the arguments\n");
        return 2;
    }

    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Outcome> outcomes;
    if (mode == "--write" || mode == "--dump") {
        outcomes = for_each_function(functions, jobs, [&](const EntryPoint& f) {
            Outcome o;
            std::ofstream out(target + "/" + file_name(f), std::ios::binary);
            if (!out) {
                o.written = false;
                return o;
            }
            const std::size_t n = mode == "--write" && !count_given ? committed_count(f) : count;
            Sha256 h;
            produce(f, n, [&](const std::string& block) {
                out << block;
                h.update(block);
            });
            o.written = static_cast<bool>(out);
            o.digest = h.hex_digest();
            return o;
        });
    } else {
        outcomes = for_each_function(functions, jobs, [&](const EntryPoint& f) {
            Outcome o;
            Sha256 h;
            produce(f, count, [&](const std::string& block) { h.update(block); });
            o.digest = h.hex_digest();
            return o;
        });
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    std::map<std::string, std::string> expected;
    if (mode == "--check-digests" && !read_digests(target, expected)) {
        std::fprintf(stderr, "cannot read %s\n", target.c_str());
        return 1;
    }
    int failures = 0;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const std::string name = file_name(*functions[i]);
        if (!outcomes[i].written) {
            std::fprintf(stderr, "cannot write %s/%s\n", target.c_str(), name.c_str());
            ++failures;
        } else if (mode == "--check-digests") {
            const auto found = expected.find(name);
            const bool same = found != expected.end() && found->second == outcomes[i].digest;
            if (!same) ++failures;
            std::printf("%-14s %s (%.1f s)\n", functions[i]->name,
                        found == expected.end() ? "NO DIGEST" : same ? "same" : "DIFFERENT", outcomes[i].seconds);
        } else if (mode == "--digests") {
            std::printf("%s  %s\n", outcomes[i].digest.c_str(), name.c_str());
        }
    }
    std::fprintf(stderr, "%zu function%s, %.1f s on %u thread%s\n", functions.size(),
                 functions.size() == 1 ? "" : "s", seconds, jobs, jobs == 1 ? "" : "s");
    if (failures != 0 && mode == "--check-digests")
        std::printf("%d function%s differ%s: write the records in both builds (record_outputs --dump DIR FN...)"
                    " and diff the folders\n",
                    failures, failures == 1 ? "" : "s", failures == 1 ? "s" : "");
    return failures == 0 ? 0 : 1;
}
