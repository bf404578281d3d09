// line_editor.cpp -- line editing through libedit, when the build found it (see line_editor.h).
#include "bcdcalc/line_editor.h"

#include <deque>
#include <ostream>

#include "bcdcalc/history_file.h"
#include "decimal/quoted_word.h"

#ifdef BCDCALC_HAVE_LIBEDIT
#include <histedit.h>

#include <clocale>
#include <cstdio>
#endif

namespace bcdcalc {

struct LineEditor::State {
    std::string history_file;  // empty: none, or no longer used after a problem
    std::ostream& err;
    std::deque<std::string> lines;
#ifdef BCDCALC_HAVE_LIBEDIT
    EditLine* editor = nullptr;
    History* history = nullptr;
#endif

    State(std::string file, std::ostream& stream) : history_file(std::move(file)), err(stream) {}

    // Tells the problem once and leaves the file alone from now on.
    void give_up(const char* what, const std::string& why) {
        err << "bcdcalc: cannot " << what << " the history file " << quoted_word(history_file) << ": "
            << why << "; the history of this session is not kept\n";
        err.flush();
        history_file.clear();
    }
};

#ifdef BCDCALC_HAVE_LIBEDIT

namespace {

char* prompt(EditLine*) {
    static char text[] = "> ";
    return text;
}

}  // namespace

bool LineEditor::available() { return true; }

LineEditor::LineEditor(std::string history_file, std::ostream& err)
    : state_(std::make_unique<State>(std::move(history_file), err)) {
    State& s = *state_;
    if (!s.history_file.empty()) {
        if (std::string why = load_history(s.history_file, s.lines); !why.empty()) s.give_up("read", why);
    }
    // The terminal's character set, so that the editor takes in its multibyte characters
    // (a line with one is the parser's to judge).  Only the character classes: numbers are
    // read and written by the project's own code, which no locale touches.
    std::setlocale(LC_CTYPE, "");
    s.history = history_init();
    s.editor = el_init("bcdcalc", stdin, stdout, stderr);
    if (!s.history || !s.editor) return;  // read() falls back to nothing: the end of the input
    HistEvent event;
    history(s.history, &event, H_SETSIZE, static_cast<int>(kHistoryLines));
    history(s.history, &event, H_SETUNIQUE, 1);
    for (const std::string& line : s.lines) history(s.history, &event, H_ENTER, line.c_str());
    el_set(s.editor, EL_PROMPT, prompt);
    el_set(s.editor, EL_EDITOR, "emacs");
    el_set(s.editor, EL_SIGNAL, 1);  // the terminal is restored when a signal stops the program
    el_set(s.editor, EL_HIST, history, s.history);
    el_source(s.editor, nullptr);  // ~/.editrc
}

LineEditor::~LineEditor() {
    if (state_->editor) el_end(state_->editor);
    if (state_->history) history_end(state_->history);
}

bool LineEditor::read(std::string& line) {
    if (!state_->editor) return false;
    int count = 0;
    const char* text = el_gets(state_->editor, &count);
    if (!text || count <= 0) return false;
    line.assign(text);  // the text's own end: count is in characters where the text is wide
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return true;
}

void LineEditor::remember(const std::string& line) {
    State& s = *state_;
    if (!add_history_line(s.lines, line)) return;
    if (s.history) {
        HistEvent event;
        history(s.history, &event, H_ENTER, line.c_str());
    }
    if (!s.history_file.empty()) {
        if (std::string why = save_history(s.history_file, s.lines); !why.empty()) s.give_up("write", why);
    }
}

#else  // without libedit: no line editing; the calculator reads plain lines

bool LineEditor::available() { return false; }

LineEditor::LineEditor(std::string history_file, std::ostream& err)
    : state_(std::make_unique<State>(std::move(history_file), err)) {}

LineEditor::~LineEditor() = default;

bool LineEditor::read(std::string&) { return false; }

void LineEditor::remember(const std::string& line) { add_history_line(state_->lines, line); }

#endif

}  // namespace bcdcalc
