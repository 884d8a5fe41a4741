// SPDX-License-Identifier: MIT
// Benchmark program: opens the game's real 640 x 480 window the way the game
// does, runs the benchmarks with Google Benchmark and prints a table of each
// operation's time, its floor, the ratio of the two and the ratio it should
// stay within. The exactness of the game's routines is the tests' business
// (make test); this program only times them. It exits with status 1 when a
// benchmark reports an error (a slide that did not slide, a Save that wrote
// nothing), never because of a time.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "bench_support.h"
#include "operations.h"
#include "shell/main_screen.h"
#include "shell/shell.h"
#include "shell/window.h"
#include "solver.h"

namespace {

void noDisplay() {}

// The console output of Google Benchmark, plus the time of every benchmark
// kept for the summary. With repetitions the median is kept.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  explicit SummaryReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;
      if (run.error_occurred) {
        errors_[name] = run.error_message;
        continue;
      }
      const double ms =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = ms;
      } else {
        last_[name] = ms;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Milliseconds of a benchmark, or a negative value when it did not run.
  double Millis(const std::string& name) const {
    auto m = medians_.find(name);
    if (m != medians_.end()) return m->second;
    auto l = last_.find(name);
    return l != last_.end() ? l->second : -1.0;
  }

  const std::map<std::string, std::string>& errors() const { return errors_; }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> last_;
  std::map<std::string, std::string> errors_;
};

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      const size_t colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(" \t", colon + 1));
    }
  }
  return "unknown";
}

std::string GlString(GLenum name) {
  const GLubyte* s = glGetString(name);
  return s != nullptr ? reinterpret_cast<const char*>(s) : "unknown";
}

std::string Cell(double ms) {
  char text[32];
  if (ms < 0) return "-";
  snprintf(text, sizeof text, ms < 1.0 ? "%.3f" : (ms < 100.0 ? "%.2f" : "%.1f"), ms);
  return text;
}

std::string Ratio(double a, double b) {
  char text[32];
  if (a < 0 || b <= 0) return "-";
  snprintf(text, sizeof text, a / b < 10.0 ? "%.1f" : "%.0f", a / b);
  return text;
}

void PrintSummary(const SummaryReporter& reporter) {
  printf("\nSummary (milliseconds of wall time per operation, each ending in glFinish)\n\n");
  printf("| operation | routine | time ms | floor ms | ratio | target |\n");
  printf("|---|---|---:|---:|---:|---:|\n");
  for (const bench::Operation& op : bench::Operations()) {
    const double t = reporter.Millis(op.name);
    const double f = op.floor.empty()     ? -1.0
                     : op.against.empty() ? reporter.Millis(op.name + "/floor")
                                          : reporter.Millis(op.against);
    std::string target = "-";
    if (op.target > 0 && t >= 0 && f > 0) {
      char text[48];
      snprintf(text, sizeof text, "<= %g (%s)", op.target, t / f <= op.target ? "met" : "NOT met");
      target = text;
    }
    printf("| %s | %s | %s | %s | %s | %s |\n", op.label.c_str(), op.name.c_str(), Cell(t).c_str(),
           Cell(f).c_str(), Ratio(t, f).c_str(), target.c_str());
  }
  printf("\nFloors:\n");
  for (const bench::Operation& op : bench::Operations()) {
    if (!op.floor.empty()) printf("- %s: %s\n", op.name.c_str(), op.floor.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::TakeSolverArguments(&argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The game's own window, 640 x 480 double-buffered RGB at (100, 100),
  // with the screen, the game's own framebuffer, that every routine draws
  // into and a present copies into the window.
  MAIN_OPEN_WINDOW(&argc, argv);
  glutDisplayFunc(noDisplay);
  myInit();
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();  // let the window be mapped
  // The slides' benchmarks time the steps at once; the glide's frames are
  // timed on their own.
  slideAnimation = false;
  // Every button press of the game leaves both alignments at 1.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  const std::string cpu = CpuModel();
  const std::string renderer = GlString(GL_RENDERER);
  const std::string version = GlString(GL_VERSION);
  benchmark::AddCustomContext("nproc", std::to_string(cores));
  benchmark::AddCustomContext("cpu_model", cpu);
  benchmark::AddCustomContext("gl_vendor", GlString(GL_VENDOR));
  benchmark::AddCustomContext("gl_renderer", renderer);
  benchmark::AddCustomContext("gl_version", version);

  if (!bench::EnterScratch()) return 1;
  bench::PrepareScreens();

  bench::RegisterOperations();
  bench::RegisterSolverBenchmarks();
  SummaryReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                  : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  PrintSummary(reporter);
  bench::PrintSolverSummary();
  printf("\nMachine: %ld cores (nproc), CPU \"%s\", GL renderer \"%s\", GL version \"%s\"\n", cores,
         cpu.c_str(), renderer.c_str(), version.c_str());

  bool ok = true;
  for (const auto& e : reporter.errors()) {
    printf("ERROR in %s: %s\n", e.first.c_str(), e.second.c_str());
    ok = false;
  }

  bench::LeaveScratch();
  benchmark::Shutdown();
  glutDestroyWindow(window);
  return ok ? 0 : 1;
}
