// One conversion after another in one process, without the start of a process around it: the
// settings read once, then the conversion proper (input, document, output check, form, PDF) RUNS
// times unmeasured, so that the engine has compiled the hot code at its best (wasm engines start
// on a quick first compile), and RUNS times measured. Built for Linux and, by the browser build, for wasm under node,
// so that bench/browser_converter.sh compares the two on the same work. Prints the median and the fastest run in
// microseconds. Run from a folder holding Tessvik.ini and JichitaiCode.txt.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "conversion.h"
#include "error_numbers.h"
#include "run_control.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: conversion_steps_bench APPLICATION RUNS\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    if (!LoadRunSettings()) return 1;
    std::vector<double> us;
    for (int i = 0; i < 2 * runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const Outcome outcome = Tessvik(argv[1], "bench.pdf");
        const auto t1 = std::chrono::steady_clock::now();
        if (outcome.error) {
            std::fprintf(stderr, "error %d\n", NumberOf(*outcome.error));
            return 1;
        }
        if (i >= runs) us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    std::printf("%.0f %.0f\n", us[us.size() / 2], us.front());
    return 0;
}
