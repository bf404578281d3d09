// suggest.cpp -- nearest known names (see suggest.h).
#include "bcdcalc/suggest.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "bcdcalc/names.h"

namespace bcdcalc {

namespace {

// Names other tools give to functions of the table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kOtherNames = {{
    {"log", "ln"},
    {"lg", "log10"},
    {"exp10", "pow10"},
    {"fabs", "abs"},
    {"trunc", "int"},
    {"gamma", "lgamma"},
    {"lngamma", "lgamma"},
    {"power", "pow"},
}};

std::string lower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');  // ASCII only, whatever the locale
    return s;
}

// Edits (insert, delete, replace, swap of neighbours) that turn a into b.
std::size_t edit_distance(const std::string& a, const std::string& b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // d[i][j] is the number of edits from the first i characters of a to the first j of b; row 0
    // and column 0 are pure insertions and deletions.
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // A swap counts once: for sni and sin, d[3][3] is d[1][1] + 1 = 1, where two
            // replacements would give 2 and miss the limit for short names.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

bool near(const std::string& typed, std::string_view known) {
    // One letter alone would match every name starting with it, hence the minimum of two.
    if (typed.size() >= 2 && known.substr(0, typed.size()) == typed) return true;
    // For arcsin, "sin" equals asin without its first letter; the size test keeps a bare "arc"
    // out.
    if (typed.size() > 3 && typed.substr(0, 3) == "arc" && typed.substr(3) == known.substr(1) &&
        known[0] == 'a')
        return true;
    for (const auto& [other, ours] : kOtherNames)
        if (typed == other && known == ours) return true;
    return edit_distance(typed, std::string(known)) <= (typed.size() >= 5 ? 2u : 1u);
}

// The names of the table (of kind only, unless all_kinds) near name.
std::vector<std::string_view> nearest(std::string_view name, bool all_kinds, NameKind kind) {
    const std::string typed = lower(name);
    std::vector<std::string_view> found;
    if (name.size() > 32) return found;  // no known name is near a long word
    const auto wanted = [&](const Name& n) { return all_kinds || n.kind == kind; };
    for (const Name& n : names())
        if (wanted(n) && n.name == typed) return {n.name};  // the name in other letter case
    for (const Name& n : names())
        if (wanted(n) && near(typed, n.name)) found.push_back(n.name);
    return found;
}

}  // namespace

std::vector<std::string_view> nearest_functions(std::string_view name) {
    return nearest(name, false, NameKind::Function);
}

std::vector<std::string_view> nearest_names(std::string_view name) {
    return nearest(name, true, NameKind::Function);
}

std::string did_you_mean(const std::vector<std::string_view>& names) {
    if (names.empty()) return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With three names, i = 1 adds a comma and i = 2, the last, adds "or".
        if (i > 0) text += (i + 1 == names.size()) ? " or " : ", ";
        text += names[i];
    }
    return text + "?";
}

}  // namespace bcdcalc
