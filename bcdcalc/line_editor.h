// line_editor.h -- the lines of an interactive session, with line editing and a history.
//
// Built with libedit (CMake finds it when it is installed), the calculator reads a terminal
// through it: the usual editing keys (the arrows, Ctrl-A and Ctrl-E for the ends of the line,
// Ctrl-K, Ctrl-W, Ctrl-R to search back), the up and down arrows walking through the
// history, and the user's ~/.editrc as libedit programs read it.  Without libedit,
// available() is false and the calculator reads plain lines.
//
// The history holds the last lines typed (history_file.h: blank lines left out, a line equal
// to the one before kept once).  With a history file it starts from the file's lines and
// saves them after every line typed, so that a session ended by Ctrl-C keeps them too.  A
// history file that cannot be read or written never stops the calculator: the first problem
// gives one line on the error stream, and the file is left alone for the rest of the session.
#ifndef BCDCALC_LINE_EDITOR_H
#define BCDCALC_LINE_EDITOR_H

#include <iosfwd>
#include <memory>
#include <string>

namespace bcdcalc {

class LineEditor {
public:
    // Whether this build edits lines (libedit was found when it was built).
    static bool available();

    // Line editing on standard input and standard output, which must be terminals, with the
    // history of history_file (empty: a history for this session only).  err is where a
    // problem with the history file is told.
    LineEditor(std::string history_file, std::ostream& err);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Shows the prompt "> " and reads one line into line, without its line end; false at the end of
    // the input (Ctrl-D on an empty line) or when the terminal cannot be read.
    bool read(std::string& line);

    // Adds line to the history, and saves the history file.
    void remember(const std::string& line);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace bcdcalc

#endif  // BCDCALC_LINE_EDITOR_H
