#!/usr/bin/env python3
"""batch_jobs.py -- the batch mode's speed-up with --jobs.

    batch_jobs.py ROOTFINDER [--count 1000] [--order 20] [--jobs 1,2,4,8,all] [--repeat 3]
                  [--accuracy]

Writes COUNT random real polynomials of the order (integer coefficients in -100..100, the
leading one nonzero, from a fixed seed) to a temporary file and times

    ROOTFINDER --batch --format json --jobs N FILE > /dev/null

for each N ("all": as many as the processors this process may use, the program's default),
REPEAT times each, in turns (1, 2, ..., 1, 2, ...) so that a change in the machine's load
falls on every N alike.  Prints the median wall time of each N, the speed-up against one
job, the time per polynomial, and the load average before and after.  Run it on an
optimised build (CMAKE_BUILD_TYPE=Release); the outputs are checked to be the same for every
N.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def polynomials(count, order):
    rng = random.Random(20)
    lines = []
    for _ in range(count):
        coef = [rng.randint(-100, 100) for _ in range(order + 1)]
        coef[0] = coef[0] or 1
        lines.append('%d %s\n' % (order, ' '.join(str(c) for c in coef)))
    return ''.join(lines)


def timed(args):
    start = time.monotonic()
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return time.monotonic() - start, run


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('rootfinder')
    parser.add_argument('--count', type=int, default=1000)
    parser.add_argument('--order', type=int, default=20)
    parser.add_argument('--jobs', default='1,2,4,8,all')
    parser.add_argument('--repeat', type=int, default=3)
    parser.add_argument('--accuracy', action='store_true')
    options = parser.parse_args()
    processors = len(os.sched_getaffinity(0))
    jobs = [processors if j == 'all' else int(j) for j in options.jobs.split(',')]
    extra = ['--accuracy'] if options.accuracy else []
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, 'polynomials.txt')
        with open(path, 'w') as f:
            f.write(polynomials(options.count, options.order))
        print('%d polynomials of order %d%s; %d processors; load average before %.2f %.2f %.2f' %
              ((options.count, options.order, ' with --accuracy' if extra else '', processors) +
               os.getloadavg()))
        times = {j: [] for j in jobs}
        outputs = {}
        for _ in range(options.repeat):
            for j in jobs:
                seconds, run = timed([options.rootfinder, '--batch', '--format', 'json', '--jobs',
                                      str(j)] + extra + [path])
                times[j].append(seconds)
                outputs.setdefault(j, run.stdout)
                if run.returncode != 0 or run.stdout != outputs[jobs[0]]:
                    print('--jobs %d: status %d, or an output that is not the first\'s' %
                          (j, run.returncode))
                    return 1
        one = statistics.median(times[jobs[0]]) * jobs[0]
        print('| jobs | wall time | speed-up | wall time per polynomial |')
        print('|---|---|---|---|')
        for j in jobs:
            median = statistics.median(times[j])
            print('| %d | %.2f s | %.2f | %.2f ms |' %
                  (j, median, one / median, 1000 * median / options.count))
        print('load average after %.2f %.2f %.2f' % os.getloadavg())

    return 0


if __name__ == '__main__':
    sys.exit(main())
