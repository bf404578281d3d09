// help.cpp -- the help statement's text (see help.h).
#include "bcdcalc/help.h"

namespace bcdcalc {

namespace {

// The column where a summary starts; a longer usage is followed by two blanks.
constexpr std::size_t kSummaryColumn = 18;

const char* heading(NameKind kind) {
    switch (kind) {
        case NameKind::Function: return "Functions (angles in radians):";
        case NameKind::Constant: return "Constants:";
        case NameKind::Operator: return "Operators, loosest first:";
        case NameKind::Statement: return "Statements (a line of their own):";
    }
    return "";
}

// text cut into lines of at most kWidth characters (bytes) at its blanks, each with a line
// end and after indent.
std::string wrapped(std::string_view text, std::string_view indent = {}) {
    constexpr std::size_t kWidth = 88;
    // The indent counts toward the 88, so it must be shorter than that or this unsigned
    // subtraction wraps; with the four blanks help_entry passes, 84 bytes of text fit on a line.
    const std::size_t width = kWidth - indent.size();
    std::string lines;
    while (text.size() > width) {
        // The search starts at index width itself: a blank there is dropped with the cut, so a
        // line of exactly width bytes still fits.
        std::size_t cut = text.rfind(' ', width);
        // A word longer than width offers no earlier blank, so its line runs on to the next one,
        // or to the end of the text.
        if (cut == std::string_view::npos || cut == 0) cut = text.find(' ');
        if (cut == std::string_view::npos) break;
        lines.append(indent);
        lines.append(text.substr(0, cut));
        lines += '\n';
        text.remove_prefix(cut + 1);
    }
    lines.append(indent);
    lines.append(text);
    return lines + '\n';
}

}  // namespace

std::string help_line(const Name& name) {
    std::string line = "  " + std::string(name.usage);
    // "  atan2(y, x)" is 13 bytes and gets 5 blanks; from 17 bytes on the column can't be kept.
    line += std::string(line.size() + 2 <= kSummaryColumn ? kSummaryColumn - line.size() : 2, ' ');
    return line + std::string(name.summary);
}

std::string help_entry(const Name& name) {
    std::string entry = help_line(name) + '\n';
    if (!name.details.empty()) entry += wrapped(name.details, "    ");
    return entry;
}

std::string precision_text(const Precision& precision) {
    if (precision.digits == 0)
        return "Now precision(default): 58 digits, the library's arithmetic.\n";
    std::string text = "Now " + describe_precision(precision) + ": numbers, + - * /, ^ with a whole exponent";
    // The list is built from the table, so a function given a wide entry there appears here
    // without an edit.
    for (const Name& name : names())
        if (name.kind == NameKind::Function && at_precision(name)) text += ", " + std::string(name.name);
    text += " compute with " + std::to_string(precision.digits) + " digits";
    if (precision.digits > kEngineDigits)
        text += "; the other functions, pi and e with 58 (a note says so)";
    return wrapped(text + ".");
}

std::string help_text() { return help_text(Precision{}); }

std::string help_text(const Precision& precision) {
    std::string text;
    const Name* previous = nullptr;
    for (const Name& name : names()) {
        // A heading is due whenever the kind differs from the row before, which gives one heading
        // per kind only while the table keeps each kind's rows together.
        if (!previous || previous->kind != name.kind) {
            if (previous) text += '\n';
            text += heading(name.kind);
            text += '\n';
        }
        text += help_line(name) + '\n';
        previous = &name;
    }
    text += '\n' + precision_text(precision);
    return text + "help NAME shows the line of one name; bcdcalc --help shows the options.\n";
}

}  // namespace bcdcalc
