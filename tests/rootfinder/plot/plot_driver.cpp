// plot_driver.cpp -- test driver: the picture of the roots in the root finder's CSV output.
//
//   rootfinder_plot_driver TITLE [CSV]     (CSV: a file, or standard input without it)
//
// The CSV is what "rootfinder --batch --format csv" writes, with or without --accuracy: the
// header "polynomial,root,re,im" (",radius,digits,cluster,cluster_size" with accuracy), then
// one line per root, the roots of a polynomial together (its numbers within the range of
// Decimal).  Writes the SVG to standard output; status 1 for input it cannot read.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/program/plot.h"

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        out.push_back(field);
    }
    return out;
}

int plot(std::istream& in, const std::string& title) {
    std::string line;
    if (!std::getline(in, line)) {
        std::cerr << "no header line\n";
        return 1;
    }
    const std::vector<std::string> header = fields(line);
    const bool accuracy = header.size() == 8;
    if (header.size() != 4 && !accuracy) {
        std::cerr << "unexpected header: " << line << "\n";
        return 1;
    }
    std::vector<PlotPanel> panels;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = fields(line);
        if (f.size() != header.size()) {
            std::cerr << "unexpected line: " << line << "\n";
            return 1;
        }
        const long long number = std::stoll(f[0]);
        if (panels.empty() || panels.back().number != number) {
            panels.push_back(PlotPanel{number, {}});
        }
        const std::optional<Decimal> re = Decimal::parse(f[2]);
        const std::optional<Decimal> im = Decimal::parse(f[3]);
        const std::optional<Decimal> radius = accuracy ? Decimal::parse(f[4]) : Decimal();
        if (!re || !im || (!radius && f[4] != "inf")) {
            std::cerr << "a root that is not a number: " << line << "\n";
            return 1;
        }
        PlotRoot root;
        root.z = ComplexDecimal{*re, *im};
        if (accuracy) {
            root.disc = radius ? PlotRoot::Disc::certified : PlotRoot::Disc::uncertified;
            root.radius = radius.value_or(Decimal());
            root.cluster = std::stoi(f[6]);
            root.cluster_size = std::stoi(f[7]);
        }
        // The tooltips show the roots with the digits of the CSV's texts ("+d.ddd...E+eeee",
        // as the root finder writes them, the same digits for every root of a panel).
        panels.back().digits = static_cast<int>(f[2].find_first_of("eE")) - 2;
        panels.back().roots.push_back(root);
    }
    return write_plot(std::cout, title, panels) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: rootfinder_plot_driver TITLE [CSV]\n";
        return 2;
    }
    if (argc == 2) {
        return plot(std::cin, argv[1]);
    }
    std::ifstream file(argv[2]);
    if (!file) {
        std::cerr << "cannot open " << argv[2] << "\n";
        return 1;
    }
    return plot(file, argv[1]);
}
