/*
 * Runs the registered benchmarks, collects their times by name through a reporter of its own, and
 * prints figures for a script to read. Standard output is left to the lines of print, while the
 * benchmark table and errors go to standard error.
 */
#include "BenchReport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace bench {

namespace {

class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    std::vector<std::string> errors;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) errors.push_back(r.benchmark_name() + ": " + r.error_message);
            // Repetitions also report aggregates such as mean and median; only real runs count,
            // and the last of a name wins.
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const double ms = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(r.time_unit) /
                              benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond);
            std::string name = r.benchmark_name();
            // A name with no slash is kept whole, since find then returns npos.
            name = name.substr(0, name.find('/'));  // drop "/min_time:…"
            times[name] = ms;
        }
    }
};

}  // namespace

std::map<std::string, double> runAll(int argc, char** argv)
{
    // Removes the flags the library recognises from argv and lowers argc.
    benchmark::Initialize(&argc, argv);
    Collector c;
    c.SetOutputStream(&std::cerr);
    c.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&c);
    benchmark::Shutdown();
    // A figure of work that failed measures nothing: the run fails rather than print it.
    if (!c.errors.empty()) {
        for (const std::string& e : c.errors) std::cerr << "benchmark failed: " << e << '\n';
        std::exit(1);
    }
    return c.times;
}

std::map<std::string, double> runAll(std::vector<char*>& args)
{
    return runAll(int(args.size()), args.data());
}

void print(const std::string& name, double value)
{
    std::printf("BENCH %s %.3f\n", name.c_str(), value);
    // Sends the line out at once, even into a pipe, so a later abort cannot lose it.
    std::fflush(stdout);
}

double residentMb()
{
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    // statm counts pages: 25600 resident pages of 4096 bytes make 100 MB.
    f >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace bench
