// recorded.h -- the recorded outputs of the elementary functions: every entry point of
// functions/circular/circular.h and functions/explog/explog.h, a fixed sequence of arguments
// for each, and the one-line records "fn arg [arg2] -> out" that hold a build to the bytes of
// today's results.
//
// A record line: the function's short name (tan for bcd_tan), its arguments and its result as
// 64 hex digits each (the 32 bytes of the record in order, flags byte first), for example
//   tan 0000001000000000...0 -> 0000001557407724...3      (tan 1)
//   atan2 <x> <y> -> <out>
//   poly <table> <n> <x> -> <out>            (bcd_poly(tables[table], x, out, n))
// The coefficient tables of bcd_poly are written into its file as
//   table <index> <c0> <c1> ... <cn>
//
// The argument sequence of a function starts with its chosen cases (zeros with stray flag
// bits, the error flag and +-MAX with and without the overflow marker, 1E-9999 and 9.99E+9999,
// the poles and branch points, the edges of every series and path switch), then goes on with
// random 58-digit arguments from a fixed seed, drawn from the function's ranges: its main
// range, both signs, tiny and huge magnitudes, and points near the poles and band edges moved
// by a random amount.  The same sequence every time, on every platform; the committed records
// are its first entries, the by-hand digests cover its first 300,000.
#ifndef BCDMATH_TESTS_FUNCTIONS_RECORDED_RECORDED_H
#define BCDMATH_TESTS_FUNCTIONS_RECORDED_RECORDED_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bcd_number.h"

struct Arguments {
    BcdNumber x{};
    BcdNumber y{};        // the second argument of the two-argument functions
    int table = 0;        // bcd_poly: the coefficient table
    std::int32_t n = 0;   // bcd_poly: the degree passed
};

struct EntryPoint {
    const char* name;     // the record name: the entry point without "bcd_"
    int arity;            // 1 or 2 numbers; bcd_poly counts as 1 (with a table and a degree)
    void (*unary)(const BcdNumber*, BcdNumber*);
    void (*binary)(const BcdNumber*, const BcdNumber*, BcdNumber*);
    bool polynomial;
};

using PolyTables = std::vector<std::vector<BcdNumber>>;

// The 35 entry points, in the order of the headers.
const std::vector<EntryPoint>& entry_points();
const EntryPoint* find_entry_point(std::string_view name);

// The result of the entry point on the arguments (bcd_poly reads tables[args.table]).
BcdNumber evaluate(const EntryPoint& f, const Arguments& args, const PolyTables& tables);

// The record line of one call, without the line end.
std::string record_line(const EntryPoint& f, const Arguments& args, const BcdNumber& out);
// The "table" lines of the coefficient tables, each with its line end.
std::string table_lines(const PolyTables& tables);

// Reads a record line back: false for a line of another form (a "table" line included).
bool parse_record_line(std::string_view line, std::string& name, Arguments& args, BcdNumber& out);
// Reads a "table" line into tables[index]; false for a line of another form.
bool parse_table_line(std::string_view line, PolyTables& tables);

std::string to_hex(const BcdNumber& x);
bool from_hex(std::string_view hex, BcdNumber& x);

// The coefficient tables of bcd_poly's arguments.
const PolyTables& poly_tables();
// The first `count` arguments of the function's sequence.
std::vector<Arguments> argument_sequence(const EntryPoint& f, std::size_t count);
// How many of them the committed records hold.
std::size_t committed_count(const EntryPoint& f);
// How many the by-hand digests cover.
constexpr std::size_t kByHandCount = 300000;

#endif  // BCDMATH_TESTS_FUNCTIONS_RECORDED_RECORDED_H
