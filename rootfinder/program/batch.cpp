// batch.cpp -- the batch run: every input in turn, each polynomial read, solved (on several
// threads at once with more than one job) and written in the order read, with the picture
// and the progress line (see batch.h for the formats and the error lines).
//
// Threads (jobs.h): the calling thread reads (the producer: the inputs, the reader, the
// numbering); the workers solve and render, each polynomial on its own (solve_polynomial
// depends on the polynomial and the options alone, and sets the display digits it formats
// with); the deliveries write, one at a time and in the order read, and alone touch the
// streams, the picture, the progress count and the failure flag.  A file's "Cannot open"
// line is a task of its own, so it too comes out in its place.
#include "rootfinder/program/batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "rootfinder/program/batch_reader.h"
#include "rootfinder/program/batch_result.h"
#include "rootfinder/program/file_streams.h"
#include "rootfinder/program/jobs.h"
#include "rootfinder/program/plot.h"
#include "rootfinder/program/progress.h"

namespace {

constexpr std::size_t kTitleLength = 100;  // the picture's title names the inputs up to here
constexpr std::size_t kFlushSize = 1 << 16;  // whole records are written out in about this much

// An input file opened for reading, or the reason it could not be.
class InputFile {
public:
    explicit InputFile(const std::string& name) : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) {
            error_ = errno;
        } else {
            stream_ = std::make_unique<DescriptorIstream>(fd_);
        }
    }
    ~InputFile() {
        stream_.reset();
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    int error() const { return error_; }
    std::istream& stream() { return *stream_; }

private:
    int fd_;
    int error_ = 0;
    std::unique_ptr<DescriptorIstream> stream_;
};

bool is_regular_file(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "Roots of a.txt, b.txt", cut short with "..." when the inputs are many; a text input shows
// as its text.
std::string picture_title(const std::vector<BatchInput>& inputs) {
    std::string names;
    for (const BatchInput& input : inputs) {
        names += (names.empty() ? "" : ", ") +
                 (input.kind == BatchInput::Kind::standard_input ? std::string("standard input")
                                                                 : input.value);
    }
    if (names.size() > kTitleLength) {
        names = names.substr(0, kTitleLength) + "...";
    }
    return "Roots of " + names;
}

// The polynomials of regular files and texts, counted on a thread of their own for the
// progress line.
class Counter {
public:
    Counter(const std::vector<BatchInput>& inputs, ProgressLine& progress) {
        try {
            thread_ = std::thread([this, inputs, &progress] {
                const long long total = count_polynomials(inputs, stop_);
                if (total >= 0) {
                    progress.set_total(total);
                }
            });
        } catch (const std::system_error&) {
            // No thread: the total is told when the input ends.
        }
    }
    ~Counter() { stop(); }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    void stop() {
        stop_.store(true);
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class BatchRun {
public:
    BatchRun(const BatchOptions& options, std::istream& standard_input, std::ostream& out,
             std::ostream& err, std::ostream* plot, const BatchTerminal& terminal)
        : options_(options),
          standard_input_(standard_input),
          out_(out),
          err_(err),
          plot_stream_(plot),
          out_on_terminal_(terminal.err && terminal.out),
          want_panels_(plot != nullptr),
          next_index_(options.index_offset + 1),
          progress_(err, terminal.err, terminal.width) {
        inputs_ = options.inputs;
        if (inputs_.empty()) {
            inputs_.push_back(BatchInput::file("-"));
        }
        if (want_panels_) {
            picture_.emplace(picture_title(inputs_));
        }
        bool countable = terminal.err;
        for (const BatchInput& input : inputs_) {
            countable = countable && (input.kind == BatchInput::Kind::text ||
                                      (input.kind == BatchInput::Kind::file &&
                                       is_regular_file(input.value)));
        }
        if (countable) {
            counter_ = std::make_unique<Counter>(inputs_, progress_);
        }
    }

    int run() {
        if (options_.format == OutputFormat::csv) {
            write_out(csv_header(options_.accuracy));
        }
        // The input is read on the calling thread while the deliveries write out on another:
        // an input stream tied to out (std::cin is tied to std::cout) would flush out from the
        // reader at every character.  Batch mode has no prompts to flush, so the tie is undone
        // for the run.
        std::ostream* const tied = standard_input_.tie(nullptr);
        const int jobs = parallel_engine ? options_.jobs : 1;
        run_in_order(jobs, [this](Task& task) { return produce(task); });
        standard_input_.tie(tied);
        if (counter_) {
            counter_->stop();
        }
        progress_.finish();
        flush_out();
        if (picture_) {
            if (stopped_.load()) {
                plot_stream_->setstate(std::ios::failbit);  // not complete: not to be kept
            } else {
                const bool kept = picture_->finish(*plot_stream_);
                plot_stream_->flush();
                if (!kept || !*plot_stream_) {
                    const int error = kept ? stream_error(*plot_stream_) : picture_->error();
                    plot_stream_->setstate(std::ios::failbit);
                    error_line("Error! Cannot write the picture \"" + options_.plot + "\"" +
                               (error != 0 ? ": " + error_text(error) : std::string()) + ".\n");
                }
            }
        }
        if (!err_) {
            failed_ = true;  // an error line or the progress line could not be written
        }
        return failed_ ? 1 : 0;
    }

private:
    // The producer: the next polynomial of the inputs as a task, or a task that reports a
    // file that cannot be opened; false after the last input.
    bool produce(Task& task) {
        for (;;) {
            if (stopped_.load()) {
                return false;  // the results can no longer be written
            }
            if (reader_) {
                PolynomialInput input;
                if (reader_->next(input)) {
                    progress_.set_read(++read_);
                    task = [this, input = std::move(input)] { return solve(input); };
                    return true;
                }
                next_index_ = reader_->next_index();
                reader_.reset();
                const int error =
                    text_ ? 0 : stream_error(file_ ? file_->stream() : standard_input_);
                const std::string source = reading_;
                file_.reset();
                text_.reset();
                if (error != 0) {
                    task = error_task("Error! Cannot read " + source + ": " + error_text(error) +
                                      ".\n");
                    return true;
                }
            }
            if (next_input_ == inputs_.size()) {
                if (counter_) {
                    counter_->stop();
                }
                progress_.set_total(read_);
                return false;
            }
            const BatchInput& input = inputs_[next_input_++];
            const std::string& name = input.value;
            if (input.kind == BatchInput::Kind::standard_input) {
                reading_ = "standard input";
                reader_.emplace(standard_input_, "standard input", next_index_,
                                options_.line_offset + 1);
                continue;
            }
            if (input.kind == BatchInput::Kind::text) {
                text_ = std::make_unique<std::istringstream>(name);
                reading_ = "--polynomial " + std::to_string(++texts_);
                reader_.emplace(*text_, reading_, next_index_, options_.line_offset + 1);
                continue;
            }
            file_ = std::make_unique<InputFile>(name);
            if (!file_->is_open()) {
                task = error_task("Error! Cannot open the file \"" + name + "\": " +
                                  error_text(file_->error()) + ".\n");
                file_.reset();
                return true;
            }
            reading_ = "the file \"" + name + "\"";
            reader_.emplace(file_->stream(), name, next_index_, options_.line_offset + 1);
        }
    }

    // A task whose delivery writes an error line of the inputs in its place.
    Task error_task(const std::string& message) {
        return [this, message] { return Delivery([this, message] { error_line(message); }); };
    }

    // A worker: one polynomial solved and rendered; what the delivery writes.
    Delivery solve(const PolynomialInput& input) {
        const PolynomialResult result = solve_polynomial(input, options_, want_panels_);
        std::string text = render_result(result, options_);
        std::string error = render_error(result);
        std::optional<PlotPanel> panel;
        if (want_panels_ && result.solved) {
            panel = plot_panel(result, options_);
        }
        return [this, text = std::move(text), error = std::move(error), panel = std::move(panel)] {
            deliver(text, error, panel);
        };
    }

    // The delivery of one polynomial.
    void deliver(const std::string& text, const std::string& error,
                 const std::optional<PlotPanel>& panel) {
        if (stopped_.load()) {
            return;
        }
        if (!text.empty()) {
            if (out_on_terminal_) {
                progress_.clear();
            }
            write_out(text);
        }
        if (!error.empty()) {
            error_line(error);
        }
        if (panel) {
            picture_->add(*panel);
        }
        progress_.update(++done_);
    }

    // An error line on err (after the results before it); none after a failed write to out.
    void error_line(const std::string& line) {
        progress_.clear();
        flush_out();
        if (!stopped_.load()) {
            write_err(line);
        }
    }

    void write_err(const std::string& line) {
        err_ << line;
        err_.flush();
        failed_ = true;
    }

    // One whole record (or the CSV header) to out: held, and written out once there is
    // enough of it (at once when out is the terminal), so out only ever receives whole
    // records.  Nothing more once a write has failed.
    void write_out(const std::string& text) {
        if (stopped_.load()) {
            return;
        }
        out_ << text;
        unflushed_ += text.size();
        if (unflushed_ >= kFlushSize || out_on_terminal_) {
            flush_out();
        }
    }

    // Writes what out holds; the first failure is reported and stops the run.
    void flush_out() {
        if (stopped_.load()) {
            return;
        }
        out_.flush();
        unflushed_ = 0;
        if (!out_) {
            stopped_.store(true);
            const std::string reason = failure_reason(out_);
            write_err("Error! Cannot write to standard output" +
                      (reason.empty() ? std::string() : ": " + reason) + ".\n");
        }
    }

    const BatchOptions& options_;
    std::istream& standard_input_;
    std::ostream& out_;
    std::ostream& err_;
    std::ostream* plot_stream_;
    const bool out_on_terminal_;
    const bool want_panels_;
    std::vector<BatchInput> inputs_;

    // The producer's.
    std::size_t next_input_ = 0;
    std::unique_ptr<InputFile> file_;
    std::unique_ptr<std::istringstream> text_;  // the text input being read
    long texts_ = 0;                             // text inputs begun
    std::string reading_;  // what the reader reads, for a read error: "the file "NAME
    std::optional<PolynomialReader> reader_;
    long next_index_;
    long long read_ = 0;

    // The deliveries'.
    ProgressLine progress_;
    std::optional<PlotWriter> picture_;
    long long done_ = 0;
    bool failed_ = false;
    std::size_t unflushed_ = 0;

    // Set by a delivery when out cannot be written; the producer then reads no more.
    std::atomic<bool> stopped_{false};

    std::unique_ptr<Counter> counter_;
};

}  // namespace

int run_batch(const BatchOptions& options, std::istream& standard_input, std::ostream& out,
              std::ostream& err, std::ostream* plot, const BatchTerminal& terminal) {
    return BatchRun(options, standard_input, out, err, plot, terminal).run();
}
