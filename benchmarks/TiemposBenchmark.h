// A console reporter that also keeps the real time of every run by function
// name (and by name/arguments), so a benchmark program can print the ratio of
// two runs at the end. A benchmark repeated gives the median of its runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class TTiemposBenchmark : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Iteration) {
        if (run.run_name.args.empty()) {
          Anotar(run.run_name.function_name, run.GetAdjustedRealTime());
        } else {
          // Under "name/args", and under the name alone the last one run.
          Anotar(run.run_name.function_name + "/" + run.run_name.args, run.GetAdjustedRealTime());
          tiempos[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
      }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> tiempos;

 private:
  void Anotar(const std::string& nombre, double tiempo) {
    std::vector<double>& todos = corridas_[nombre];
    todos.push_back(tiempo);
    std::vector<double> orden = todos;
    std::sort(orden.begin(), orden.end());
    const std::size_t n = orden.size();
    tiempos[nombre] = n % 2 ? orden[n / 2] : (orden[n / 2 - 1] + orden[n / 2]) / 2;
  }
  std::map<std::string, std::vector<double>> corridas_;
};
