// The ordered runner: results in input order whatever the number of jobs and however long
// each task takes, error records in their place, at most a window of tasks in flight, the
// first results delivered long before the input ends, one job entirely on the calling
// thread.  Tasks compute with Decimal and format at their own display digits, so the test
// also shows the engine's per-thread state at work; it runs under ThreadSanitizer in
// scripts/thread_check.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "decimal/conversion.h"
#include "decimal/decimal.h"
#include "rootfinder/factors/factors.h"
#include "rootfinder/inclusion/inclusion.h"
#include "rootfinder/polynomial/complex.h"
#include "rootfinder/polynomial/polynomial.h"
#include "rootfinder/program/jobs.h"

namespace {

constexpr int kTasks = 300;

// Task k's result: the square root of k + 2 at 2 + k mod 57 digits, or an error record for
// every seventh task.
std::string result_of(int k) {
    if (k % 7 == 3) {
        return "Error! task " + std::to_string(k);
    }
    set_display_digits(2 + k % 57);
    std::ostringstream out;
    out << sqrt(Decimal(static_cast<double>(k + 2)));
    return out.str();
}

// Random durations, the same for every number of jobs: most tasks short, some ten times
// longer, so that later tasks often finish first.
std::vector<int> durations_us() {
    std::mt19937 random(20240611);
    std::vector<int> out;
    for (int k = 0; k < kTasks; ++k) {
        out.push_back(random() % 10 == 0 ? 500 + static_cast<int>(random() % 500)
                                         : static_cast<int>(random() % 60));
    }
    return out;
}

struct Record {
    std::vector<int> order;            // task numbers as delivered
    std::vector<std::string> results;  // their results
    std::set<std::thread::id> task_threads;
    std::set<std::thread::id> delivery_threads;
    std::size_t most_in_flight = 0;    // read and not yet delivered, at each read
    int read_when_first_delivered = -1;
};

Record run(int jobs, std::size_t window, bool slow_deliveries = false) {
    const std::vector<int> durations = durations_us();
    Record record;
    std::mutex threads_mutex;
    std::atomic<int> read{0};
    std::atomic<int> delivered{0};
    int next = 0;
    run_in_order(
        jobs,
        [&](Task& task) {
            if (next == kTasks) {
                return false;
            }
            const std::size_t in_flight = static_cast<std::size_t>(read.load() - delivered.load());
            record.most_in_flight = std::max(record.most_in_flight, in_flight);
            const int k = next++;
            ++read;
            task = [k, &durations, &record, &threads_mutex, &delivered, &read, slow_deliveries] {
                std::this_thread::sleep_for(std::chrono::microseconds(durations[k]));
                {
                    std::lock_guard<std::mutex> lock(threads_mutex);
                    record.task_threads.insert(std::this_thread::get_id());
                }
                std::string result = result_of(k);
                return Delivery([k, result, &record, &delivered, &read, slow_deliveries] {
                    if (record.order.empty()) {
                        record.read_when_first_delivered = read.load();
                    }
                    if (slow_deliveries && k % 50 == 0) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    }
                    record.order.push_back(k);
                    record.results.push_back(result);
                    record.delivery_threads.insert(std::this_thread::get_id());
                    ++delivered;
                });
            };
            return true;
        },
        window);
    return record;
}

std::vector<std::string> expected_results() {
    std::vector<std::string> out;
    for (int k = 0; k < kTasks; ++k) {
        out.push_back(result_of(k));
    }
    return out;
}

TEST(Jobs, ResultsComeInInputOrderWhateverTheJobs) {
    const std::vector<std::string> expected = expected_results();
    std::vector<int> order(kTasks);
    for (int k = 0; k < kTasks; ++k) {
        order[k] = k;
    }
    for (int jobs : {1, 2, 8}) {
        for (std::size_t window : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
            SCOPED_TRACE("jobs " + std::to_string(jobs) + ", window " + std::to_string(window));
            const Record r = run(jobs, window, true);
            EXPECT_EQ(order, r.order);
            EXPECT_EQ(expected, r.results);  // error records included, in their places
        }
    }
}

TEST(Jobs, AtMostTheWindowIsInFlight) {
    for (int jobs : {2, 8}) {
        for (std::size_t window : {std::size_t{0}, std::size_t{5}, std::size_t{20}}) {
            SCOPED_TRACE("jobs " + std::to_string(jobs) + ", window " + std::to_string(window));
            const std::size_t limit = std::max(window == 0 ? 4 * static_cast<std::size_t>(jobs) : window,
                                               static_cast<std::size_t>(jobs));
            const Record r = run(jobs, window);
            EXPECT_LT(r.most_in_flight, limit);  // a read only while a slot is free
            // Streaming: the first result was out while most of the input was still unread.
            EXPECT_GE(r.read_when_first_delivered, 1);
            EXPECT_LE(r.read_when_first_delivered, static_cast<int>(limit));
        }
    }
}

TEST(Jobs, OneJobRunsEverythingOnTheCallingThreadInTurn) {
    std::vector<std::string> events;
    int next = 0;
    run_in_order(1, [&](Task& task) {
        if (next == 4) {
            return false;
        }
        const int k = next++;
        events.push_back("read " + std::to_string(k));
        task = [k, &events] {
            events.push_back("run " + std::to_string(k));
            return Delivery([k, &events] { events.push_back("deliver " + std::to_string(k)); });
        };
        return true;
    });
    const std::vector<std::string> expected = {"read 0", "run 0", "deliver 0", "read 1", "run 1",
                                               "deliver 1", "read 2", "run 2", "deliver 2",
                                               "read 3", "run 3", "deliver 3"};
    EXPECT_EQ(expected, events);
    const Record r = run(1, 0);
    const std::set<std::thread::id> caller = {std::this_thread::get_id()};
    EXPECT_EQ(caller, r.task_threads);
    EXPECT_EQ(caller, r.delivery_threads);
}

TEST(Jobs, SeveralJobsDeliverOnOneThreadOfTheirOwn) {
    const Record r = run(8, 0);
    ASSERT_EQ(1u, r.delivery_threads.size());
    EXPECT_NE(std::this_thread::get_id(), *r.delivery_threads.begin());
    EXPECT_EQ(0u, r.task_threads.count(std::this_thread::get_id()));
    EXPECT_EQ(0u, r.task_threads.count(*r.delivery_threads.begin()));
}

TEST(Jobs, NoTasksEmptyTasksAndEmptyDeliveries) {
    for (int jobs : {1, 3}) {
        int calls = 0;
        run_in_order(jobs, [&calls](Task&) {
            ++calls;
            return false;
        });
        EXPECT_EQ(1, calls);

        std::vector<int> delivered;
        int next = 0;
        run_in_order(jobs, [&](Task& task) {
            if (next == 6) {
                return false;
            }
            const int k = next++;
            if (k % 3 == 0) {
                task = nullptr;  // no task: nothing to run or deliver
            } else if (k % 3 == 1) {
                task = [] { return Delivery(); };
            } else {
                task = [k, &delivered] { return Delivery([k, &delivered] { delivered.push_back(k); }); };
            }
            return true;
        });
        EXPECT_EQ((std::vector<int>{2, 5}), delivered);
    }
}

// The batch mode's work on several threads at once: the factor search, the roots as text at
// a digits setting of each task's own, and the inclusion radii (whose constants are made on
// first use, by whichever thread comes first).  Each thread must find what one thread finds.
std::string solve_as_text(const std::vector<long long>& roots, int digits) {
    std::vector<long long> c = {1};  // prod (x - r), highest power first
    for (long long r : roots) {
        c.push_back(0);
        for (std::size_t i = c.size() - 1; i > 0; --i) {
            c[i] -= r * c[i - 1];
        }
    }
    const int n = static_cast<int>(roots.size());
    std::vector<Decimal> coef;
    for (long long v : c) {
        coef.push_back(Decimal(static_cast<double>(v)));
    }
    coef.resize(21);
    std::vector<Decimal> work = coef, factors(21), re(20), im(20);
    FactorPair pair;
    pair.q = 0.271828;
    pair.p = 0.314159;
    std::string out = find_factors(work, n, pair, factors) ? "reliable" : "not reliable";
    solve_factors(factors, n, re, im);
    std::vector<ComplexDecimal> printed;
    for (int j = 0; j < n; ++j) {
        set_display_digits(digits);
        std::ostringstream a;
        std::ostringstream b;
        a << re[j];
        b << im[j];
        out += " " + a.str() + " " + b.str();
        printed.push_back(ComplexDecimal{Decimal(a.str()), Decimal(b.str())});
    }
    Polynomial p;
    p.re.assign(coef.begin(), coef.begin() + n + 1);
    p.im.assign(p.re.size(), Decimal());
    for (const RootInclusion& r : inclusion_radii(p, printed, digits)) {
        set_display_digits(3);
        std::ostringstream radius;
        radius << r.radius;
        out += " " + radius.str() + "/" + std::to_string(r.digits) + "/" + std::to_string(r.cluster_size);
    }
    return out;
}

TEST(Jobs, RootsFoundOnSeveralThreadsAreTheRootsFoundOnOne) {
    std::mt19937 random(22);
    std::vector<std::vector<long long>> polynomials;
    // Simple roots only: multiple roots make the search and the radii far slower, and this
    // test runs under ThreadSanitizer too.
    for (int k = 0; k < 24; ++k) {
        std::vector<long long> roots = {-4, -3, -2, -1, 1, 2, 3, 4};
        std::shuffle(roots.begin(), roots.end(), random);
        roots.resize(2 + random() % 3);
        polynomials.push_back(roots);
    }
    // Threads first, so that they may meet at the first use of the inclusion constants.
    std::vector<std::string> together;
    std::size_t next = 0;
    run_in_order(4, [&](Task& task) {
        if (next == polynomials.size()) {
            return false;
        }
        const std::size_t k = next++;
        task = [k, &polynomials, &together] {
            std::string text = solve_as_text(polynomials[k], 10 + static_cast<int>(k) % 40);
            return Delivery([text, &together] { together.push_back(text); });
        };
        return true;
    });
    std::vector<std::string> alone;
    for (std::size_t k = 0; k < polynomials.size(); ++k) {
        alone.push_back(solve_as_text(polynomials[k], 10 + static_cast<int>(k) % 40));
    }
    EXPECT_EQ(alone, together);
}

TEST(Jobs, DefaultJobCountIsAtLeastOne) {
    EXPECT_GE(default_job_count(), 1);
    EXPECT_LE(default_job_count(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

}  // namespace
