#pragma once

// Pins a benchmark, and the processes it starts, to one CPU when it is given
// "--pin", so that figures taken while the machine is busy move less. Returns
// what to print.

#include <sched.h>

#include <cstdio>
#include <cstring>
#include <string>

inline std::string pinIfAsked(int argc, char **argv)
{
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::strcmp(argv[i], "--pin") == 0;
    if (!asked)
        return "not pinned (give --pin to run on one CPU)";
    const int cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (cpu < 0 || sched_setaffinity(0, sizeof set, &set) != 0)
        return "not pinned: the CPU could not be chosen";
    return "pinned to CPU " + std::to_string(cpu);
}
