// comparison_vectors.cpp -- reads the comparison vector files (see comparison_vectors.h).
#include "tests/decimal/comparison_vectors.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/number_text.h"

// Turns the two vector files, cmp.txt first, into one list of pairs, reading operands with num and
// answers with std::stoi. An unopenable file or malformed line throws, so no test quietly runs on
// fewer pairs.
std::vector<ComparisonVector> comparison_vectors() {
    std::vector<ComparisonVector> pairs;
    for (const char* name : {"cmp.txt", "random_cmp.txt"}) {
        const std::string path = std::string(BCDMATH_SOURCE_DIR "/tests/vectors/") + name;
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot open " + path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Without a '#' find gives npos and the whole line stays; a pure comment becomes empty
            // and is skipped, but still counts in number.
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string op, x, y, arrow, answer;
            if (!(words >> op)) continue;
            if (op != "cmp" || !(words >> x >> y >> arrow >> answer) || arrow != "->")
                throw std::runtime_error(path + ":" + std::to_string(number) + ": not a comparison");
            pairs.push_back({std::string(name) + ":" + std::to_string(number), num(x), num(y),
                             std::stoi(answer)});
        }
    }
    return pairs;
}
