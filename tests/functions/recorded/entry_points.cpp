// entry_points.cpp -- the entry points whose outputs are recorded, and the record lines.
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "functions/circular/circular.h"
#include "functions/explog/explog.h"
#include "tests/functions/recorded/recorded.h"

namespace {

// The unused pointer stays null and the polynomial flag false, so evaluate() can pick the call
// from the flag and the arity alone.
EntryPoint unary(const char* name, void (*f)(const BcdNumber*, BcdNumber*)) {
    return {name, 1, f, nullptr, false};
}
EntryPoint binary(const char* name, void (*f)(const BcdNumber*, const BcdNumber*, BcdNumber*)) {
    return {name, 2, nullptr, f, false};
}

}  // namespace

// The list is built on the first call and never changes afterwards, so the pointers that
// find_entry_point() hands out stay valid between calls.
const std::vector<EntryPoint>& entry_points() {
    static const std::vector<EntryPoint> all = {
        unary("tan", bcd_tan),       unary("cot", bcd_cot),       unary("sin", bcd_sin),
        unary("cos", bcd_cos),       unary("csc", bcd_csc),       unary("sec", bcd_sec),
        unary("abs_sin", bcd_abs_sin), unary("atan", bcd_atan),   unary("acot", bcd_acot),
        binary("atan2", bcd_atan2),  unary("asin", bcd_asin),     unary("acos", bcd_acos),
        unary("acsc", bcd_acsc),     unary("asec", bcd_asec),     binary("hypot", bcd_hypot),
        unary("ln", bcd_ln),         unary("exponent", bcd_exponent), unary("log10", bcd_log10),
        unary("exp", bcd_exp),       unary("pow10", bcd_pow10),   binary("pow", bcd_pow),
        {"poly", 1, nullptr, nullptr, true},
        unary("sinh", bcd_sinh),     unary("cosh", bcd_cosh),     unary("tanh", bcd_tanh),
        unary("coth", bcd_coth),     unary("csch", bcd_csch),     unary("sech", bcd_sech),
        unary("asinh", bcd_asinh),   unary("acosh", bcd_acosh),   unary("atanh", bcd_atanh),
        unary("acoth", bcd_acoth),   unary("asech", bcd_asech),   unary("acsch", bcd_acsch),
        unary("lgamma", bcd_lgamma),
    };
    return all;
}

// Linear search by exact, case-sensitive name; an unknown name gives nullptr, which callers must
// check before use.
const EntryPoint* find_entry_point(std::string_view name) {
    for (const EntryPoint& f : entry_points())
        if (name == f.name) return &f;
    return nullptr;
}

// The polynomial flag is tested before the arity, because poly also has arity 1 but a null unary
// pointer. A table index outside the list, including a negative one cast to a huge size_t, makes
// at() throw std::out_of_range.
BcdNumber evaluate(const EntryPoint& f, const Arguments& args, const PolyTables& tables) {
    BcdNumber out{};
    if (f.polynomial) {
        // A negative degree reads no coefficient; otherwise the table has at least n + 1.
        const std::vector<BcdNumber>& table = tables.at(static_cast<std::size_t>(args.table));
        // Degree n needs coefficients 0 to n: a table of 6 allows n = 5, while n = 6 throws.
        if (args.n >= static_cast<std::int32_t>(table.size())) throw std::out_of_range("degree beyond the table");
        bcd_poly(table.data(), &args.x, &out, args.n);
    } else if (f.arity == 2) {
        f.binary(&args.x, &args.y, &out);
    } else {
        f.unary(&args.x, &out);
    }
    return out;
}

// Writes the 32 bytes in memory order, high nibble first, so two values give the same text exactly
// when all their bytes match.
std::string to_hex(const BcdNumber& x) {
    static const char hex[] = "0123456789abcdef";
    const auto* p = reinterpret_cast<const unsigned char*>(&x);
    std::string s(64, '0');
    for (int i = 0; i < 32; ++i) {
        s[2 * i] = hex[p[i] >> 4];
        s[2 * i + 1] = hex[p[i] & 15];
    }
    return s;
}

// Accepts exactly 64 lowercase hex digits, the form to_hex() writes. On a bad digit x may already
// be partly overwritten, so use it only after true.
bool from_hex(std::string_view hex, BcdNumber& x) {
    if (hex.size() != 64) return false;
    auto* p = reinterpret_cast<unsigned char*>(&x);
    for (int i = 0; i < 64; ++i) {
        const char c = hex[static_cast<std::size_t>(i)];
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            return false;
        // An even digit sets the high nibble and clears the low one; the odd digit then fills the
        // low one. For "3a" the byte goes 0x30, then 0x3a, so x needs no initial value.
        p[i / 2] = static_cast<unsigned char>(i % 2 ? (p[i / 2] & 0xF0) | v : v << 4);
    }
    return true;
}

// The word order here must match parse_record_line(): name, table and degree for a polynomial, x,
// y for two arguments, the arrow, the result.
std::string record_line(const EntryPoint& f, const Arguments& args, const BcdNumber& out) {
    std::string line = f.name;
    line += ' ';
    if (f.polynomial) line += std::to_string(args.table) + ' ' + std::to_string(args.n) + ' ';
    line += to_hex(args.x);
    if (f.arity == 2) line += ' ' + to_hex(args.y);
    line += " -> ";
    line += to_hex(out);
    return line;
}

std::string table_lines(const PolyTables& tables) {
    std::string text;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        text += "table " + std::to_string(t);
        for (const BcdNumber& c : tables[t]) text += ' ' + to_hex(c);
        text += '\n';
    }
    return text;
}

// The outputs are filled as parsing proceeds, so after false they may hold a mix of old and new
// values.
bool parse_record_line(std::string_view line, std::string& name, Arguments& args, BcdNumber& out) {
    std::istringstream words{std::string(line)};
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // The size test comes first, as it also keeps w[0] and w[w.size() - 2] within bounds.
    if (w.size() < 4 || w[w.size() - 2] != "->") return false;
    const EntryPoint* f = find_entry_point(w[0]);
    if (f == nullptr) return false;
    // Name, optional table and degree, arguments, then arrow and result: 4 words for sin, 5 for
    // pow, 6 for poly. Once this matches, the indexing below cannot run past the end.
    const std::size_t expected = 1 + (f->polynomial ? 2 : 0) + static_cast<std::size_t>(f->arity) + 2;
    if (w.size() != expected) return false;
    name = w[0];
    std::size_t i = 1;
    // Resets the fields this entry point does not use, so nothing carries over from a previous
    // line.
    args = Arguments{};
    if (f->polynomial) {
        // std::stoi and std::stol throw on text that is not a number or is out of range; that
        // becomes an ordinary parse failure.
        try {
            args.table = std::stoi(w[i++]);
            args.n = static_cast<std::int32_t>(std::stol(w[i++]));
        } catch (const std::exception&) {
            return false;
        }
    }
    if (!from_hex(w[i++], args.x)) return false;
    if (f->arity == 2 && !from_hex(w[i++], args.y)) return false;
    return from_hex(w.back(), out);
}

bool parse_table_line(std::string_view line, PolyTables& tables) {
    std::istringstream words{std::string(line)};
    std::string word;
    std::size_t index;
    // The limit on the index also bounds the resize below, so a corrupt line cannot demand a huge
    // allocation.
    if (!(words >> word) || word != "table" || !(words >> index) || index > 1000) return false;
    std::vector<BcdNumber> table;
    while (words >> word) {
        BcdNumber c;
        if (!from_hex(word, c)) return false;
        table.push_back(c);
    }
    if (table.empty()) return false;
    // Tables may arrive in any order: index 3 first makes four entries, with 0 to 2 empty until
    // their lines come. A repeated index replaces the earlier table.
    if (tables.size() <= index) tables.resize(index + 1);
    tables[index] = table;
    return true;
}
