// history_file.h -- the file of an interactive session's history: one line typed per line,
// the oldest first.
//
// At most kHistoryLines lines are kept, the latest; a line longer than kHistoryLineLongest
// bytes is left out, so a file of any size is read in bounded memory.  The file is written
// whole to a temporary file beside it, readable by its owner only, which then replaces it:
// a stopped write leaves the older file.  Every write is checked.
#ifndef BCDCALC_HISTORY_FILE_H
#define BCDCALC_HISTORY_FILE_H

#include <cstddef>
#include <deque>
#include <string>

namespace bcdcalc {

constexpr std::size_t kHistoryLines = 1000;
constexpr std::size_t kHistoryLineLongest = 4096;

// Adds line to lines, unless it is blank, too long or equal to the last one, and returns
// whether it did; keeps the last kHistoryLines.
bool add_history_line(std::deque<std::string>& lines, const std::string& line);

// Reads the history lines of path into lines (after those it holds).  Returns "" on success
// and when the file does not exist, else the reason it could not be read ("Permission
// denied", "Is a directory").
std::string load_history(const std::string& path, std::deque<std::string>& lines);

// Writes lines to path.  Returns "" on success, else the reason.
std::string save_history(const std::string& path, const std::deque<std::string>& lines);

}  // namespace bcdcalc

#endif  // BCDCALC_HISTORY_FILE_H
