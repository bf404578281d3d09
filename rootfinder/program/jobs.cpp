// jobs.cpp -- tasks on worker threads, results delivered in order (see jobs.h).
//
// The tasks read and not yet delivered sit in a ring of `window` slots, task k in slot
// k mod window.  Three counters, guarded by one mutex, say where each task is:
//   delivered <= taken <= produced <= delivered + window
// tasks below `delivered` are done and delivered; those from `delivered` to `taken` have been
// taken by a worker (their slot is marked ready once the task returned); those from `taken`
// to `produced` wait for a worker.  A slot is reused only after its task was delivered.
#include "rootfinder/program/jobs.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

class OrderedRun {
public:
    OrderedRun(int jobs, std::size_t window) : slots_(window), jobs_(jobs) {}

    // False, with nothing read, when the threads could not be started.
    bool run(const Producer& produce) {
        std::vector<std::thread> threads;
        bool started = true;
        try {
            threads.emplace_back([this] { deliver(); });
            for (int i = 0; i < jobs_; ++i) {
                threads.emplace_back([this] { work(); });
            }
        } catch (const std::system_error&) {
            started = false;  // no thread to be had: the ones started end at once
            end_input();
        }
        if (started) {
            read(produce);
        }
        for (std::thread& t : threads) {
            t.join();
        }
        return started;
    }

private:
    struct Slot {
        Task task;
        Delivery delivery;
        bool ready = false;  // the task has run and delivery holds its result
    };

    Slot& slot(std::uint64_t k) { return slots_[k % slots_.size()]; }

    // The calling thread: a task into the ring whenever a slot is free.
    void read(const Producer& produce) {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                room_.wait(lock, [this] { return produced_ - delivered_ < slots_.size(); });
            }
            Task task;
            if (!produce(task)) {
                break;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            slot(produced_).task = std::move(task);
            ++produced_;
            work_.notify_one();
        }
        end_input();
    }

    void end_input() {
        std::lock_guard<std::mutex> lock(mutex_);
        input_ended_ = true;
        work_.notify_all();
        ready_.notify_all();
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return taken_ < produced_ || input_ended_; });
            if (taken_ == produced_) {
                return;  // the input has ended and every task is taken
            }
            const std::uint64_t k = taken_++;
            Task task = std::move(slot(k).task);
            lock.unlock();
            Delivery delivery = task ? task() : Delivery();
            task = nullptr;  // what the task holds goes now, not when the slot is reused
            lock.lock();
            slot(k).delivery = std::move(delivery);
            slot(k).ready = true;
            if (k == delivered_) {
                ready_.notify_one();
            }
        }
    }

    void deliver() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] {
                return slot(delivered_).ready || (input_ended_ && delivered_ == produced_);
            });
            if (!slot(delivered_).ready) {
                return;  // the input has ended and everything is delivered
            }
            Slot& next = slot(delivered_);
            Delivery delivery = std::move(next.delivery);
            next.delivery = nullptr;
            next.ready = false;
            lock.unlock();
            if (delivery) {
                delivery();
            }
            delivery = nullptr;
            lock.lock();
            ++delivered_;
            room_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;   // workers: a task to take, or the end of the input
    std::condition_variable ready_;  // delivery thread: the next result is ready, or the end
    std::condition_variable room_;   // producer: a slot is free
    std::vector<Slot> slots_;
    std::uint64_t produced_ = 0;
    std::uint64_t taken_ = 0;
    std::uint64_t delivered_ = 0;
    bool input_ended_ = false;
    int jobs_;
};

void run_on_this_thread(const Producer& produce) {
    Task task;
    while (produce(task)) {
        Delivery delivery = task ? task() : Delivery();
        task = nullptr;
        if (delivery) {
            delivery();
        }
    }
}

}  // namespace

int default_job_count() {
    if (!parallel_engine) {
        return 1;
    }
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int count = CPU_COUNT(&mask);
        if (count > 0) {
            return count;
        }
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void run_in_order(int jobs, const Producer& produce, std::size_t window) {
    jobs = std::min(jobs, kMaxJobs);
    if (jobs > 1) {
        const std::size_t least = static_cast<std::size_t>(jobs);
        if (OrderedRun(jobs, std::max(window == 0 ? 4 * least : window, least)).run(produce)) {
            return;
        }
    }
    run_on_this_thread(produce);  // one job, or no threads to be had
}
