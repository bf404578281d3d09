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

}  // namespace

std::string help_line(const Name& name) {
    std::string line = "  " + std::string(name.usage);
    line += std::string(line.size() + 2 <= kSummaryColumn ? kSummaryColumn - line.size() : 2, ' ');
    return line + std::string(name.summary);
}

std::string help_text() {
    std::string text;
    const Name* previous = nullptr;
    for (const Name& name : names()) {
        if (!previous || previous->kind != name.kind) {
            if (previous) text += '\n';
            text += heading(name.kind);
            text += '\n';
        }
        text += help_line(name) + '\n';
        previous = &name;
    }
    return text + "\nhelp NAME shows the line of one name; bcdcalc --help shows the options.\n";
}

}  // namespace bcdcalc
