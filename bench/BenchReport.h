#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Runs the registered benchmarks (their table goes to standard error) and keeps each one's
// real time per iteration, in milliseconds, by name. One that reports an error ends the program
// with a failure, so bench/run.sh fails instead of printing a figure of nothing.
std::map<std::string, double> runAll(int argc, char** argv);
std::map<std::string, double> runAll(std::vector<char*>& args);
// One figure on standard output: "BENCH <name> <value>".
void print(const std::string& name, double value);
// Resident memory of this process in MB.
double residentMb();

}  // namespace bench
