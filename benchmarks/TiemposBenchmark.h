// A console reporter that also keeps the real time of every run by function
// name (and by name/arguments), so a benchmark program can print the ratio of
// two runs at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TTiemposBenchmark : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration) {
        tiempos[run.run_name.function_name] = run.GetAdjustedRealTime();
        // With arguments, also under "name/args" (the last run of a name wins above).
        if (!run.run_name.args.empty())
          tiempos[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> tiempos;
};
