// jobs.h -- independent tasks run on several threads, their results delivered in the order
// the tasks were read, each as soon as it and every one before it is done.
//
// The calling thread reads the tasks (the producer); worker threads run them; one delivery
// thread runs what each task returns (its delivery: writing a result), strictly in the order
// the tasks were read.  At most `window` tasks are read and not yet delivered at any time, so
// a run of a million tasks holds no more than `window` of them (and of their results) in
// memory, and the producer waits while the window is full.  With one job there are no
// threads: each task is read, run and delivered on the calling thread before the next is
// read, exactly as a plain loop would.
//
// Threads and the engine: the engine's working registers and the display digits are per
// thread (thread-local), so tasks that compute with Decimal may run at once.  A new thread
// starts with the display digits at 58: a task that formats numbers sets the digits it needs
// itself (as the batch mode's formatting does).  Deliveries may run on another thread than
// the caller's, one at a time, each one after the previous has returned, so they need no
// locking among themselves; they must not touch what the producer or the tasks touch without
// synchronising.  The producer, the tasks and the deliveries must not throw (with more than
// one job a throw ends the process).
// In a build with BCDMATH_STATIC_STATE (one process-wide engine state) tasks must not compute
// at once: parallel_engine is false there and the caller runs one job.
#ifndef BCDMATH_ROOTFINDER_JOBS_H
#define BCDMATH_ROOTFINDER_JOBS_H

#include <cstddef>
#include <functional>

// What a task gives back: run on the delivery thread, in the order the tasks were read.  An
// empty delivery is skipped.
using Delivery = std::function<void()>;

// One piece of work: run on a worker thread (or the caller's with one job).
using Task = std::function<Delivery()>;

// Sets task to the next task and returns true, or returns false at the end of the input.
// Called on the calling thread only, never while another call to it is running.
using Producer = std::function<bool(Task& task)>;

// Whether the engine's state is per thread, so that tasks may compute at once.
#if defined(BCDMATH_STATIC_STATE)
inline constexpr bool parallel_engine = false;
#else
inline constexpr bool parallel_engine = true;
#endif

// The most worker threads run_in_order starts; more jobs are taken as this many.
inline constexpr int kMaxJobs = 1024;

// The number of processors this process may run on (its CPU affinity mask, else
// std::thread::hardware_concurrency()), at least 1; 1 when parallel_engine is false.
int default_job_count();

// Reads every task with produce, runs it and delivers its result, on up to jobs worker
// threads (jobs <= 1: all on the calling thread; when no thread can be started, likewise).
// window: the most tasks read and not yet
// delivered; 0 means 4 x jobs, and it is at least jobs.  Returns when every delivery has run.
void run_in_order(int jobs, const Producer& produce, std::size_t window = 0);

#endif  // BCDMATH_ROOTFINDER_JOBS_H
