// SPDX-License-Identifier: MIT
// The solver's tables prepared ahead of the first answer, as the game does
// from its start: an answer asked meanwhile takes the work over and its
// cancel flag stops it at once; the preparing stops at once when its own
// flag is raised and goes on after a dropped answer; the cache folder never
// holds a half-made table. Each case runs in a process of its own (a fresh
// copy of the test program), since the tables, once had, stay for the life
// of the process.
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "forged_tables.h"
#include "solver/pattern_table.h"
#include "solver/solver.h"
#include "solver_boards.h"
#include "support/scratch.h"

namespace {

using Clock = std::chrono::steady_clock;

long MillisSince(Clock::time_point since) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// CPU time of a thread (the calling one by default), in milliseconds.
long ThreadCpuMillis(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

clockid_t ClockOf(std::thread& thread) {
  clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
  pthread_getcpuclockid(thread.native_handle(), &clock);
  return clock;
}

// A flag is answered promptly when the thread spends little CPU time after
// it was raised (the promise is ~10 ms; a build that never looked would
// spend seconds) and returns soon, with room for a busy machine that does
// not give it the processor at once.
constexpr long kPromptCpuMillis = 50;
constexpr long kPromptMillis = 1000;
// A thread doing the work has spent this much CPU time within this long.
constexpr long kWorkingCpuMillis = 50;
constexpr long kWorkingWithinMillis = 10000;

// Every file in the cache folder is one of the tables' files, whole.
bool OnlyWholeTables(const std::string& folder) {
  for (const std::string& name : FolderEntries(folder)) {
    if (name.rfind("pattern-", 0) != 0) {
      fprintf(stderr, "not a table's file: %s\n", name.c_str());
      return false;
    }
    struct stat info;
    if (stat((folder + "/" + name).c_str(), &info) != 0 ||
        (static_cast<size_t>(info.st_size) != kPatternFileHeader + PATTERN_SIZE(5) &&
         static_cast<size_t>(info.st_size) != kPatternFileHeader + PATTERN_SIZE(4))) {
      fprintf(stderr, "not whole: %s\n", name.c_str());
      return false;
    }
  }
  return true;
}

// Runs in the child: each check that fails says so on stderr and sets a
// bit of the result.
int PrepareGiveWayAndStop(const std::string& cache) {
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  const std::string folder = cache + "/tilora";
  int failed = 0;
  auto check = [&](bool ok, int bit, const char* what) {
    if (!ok) {
      fprintf(stderr, "failed: %s\n", what);
      failed |= 1 << bit;
    }
  };
  const Board oneStep = Walked(SolvedBoard(), {23});

  // Preparing from an empty cache; an answer asked meanwhile, dropped.
  std::atomic<bool> prepareCancel(false);
  std::atomic<bool> prepared(true);
  std::atomic<bool> prepareEnded(false);
  Clock::time_point prepareReturned;
  long prepareReturnedCpu = 0;
  std::thread preparer([&] {
    prepared = SOLVER_PREPARE(&prepareCancel);
    prepareReturned = Clock::now();
    prepareReturnedCpu = ThreadCpuMillis();
    prepareEnded = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::atomic<bool> answerCancel(false);
  std::vector<int> tiles = {5};
  SolveStatus status = SolveStatus::kFound;
  Clock::time_point answerReturned;
  long answerReturnedCpu = 0;
  std::thread answer([&] {
    status = SOLVER_SOLVE(oneStep.data(), &tiles, &answerCancel);
    answerReturned = Clock::now();
    answerReturnedCpu = ThreadCpuMillis();
  });
  // The answer takes the work over and builds on its own thread; one
  // left waiting for the preparing would spend next to nothing. On a busy
  // machine the answer's thread may wait a while for the processor.
  const clockid_t answerClock = ClockOf(answer);
  const long answerStartCpu = ThreadCpuMillis(answerClock);
  const auto asked = Clock::now();
  while (ThreadCpuMillis(answerClock) - answerStartCpu < kWorkingCpuMillis &&
         MillisSince(asked) < kWorkingWithinMillis) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  check(ThreadCpuMillis(answerClock) - answerStartCpu >= kWorkingCpuMillis, 11,
        "the answer took the work over");
  check(!prepareEnded, 0, "the preparing waits while an answer has the work");
  auto raised = Clock::now();
  long raisedCpu = ThreadCpuMillis(answerClock);
  answerCancel = true;
  answer.join();
  check(status == SolveStatus::kCancelled && tiles.empty(), 1, "the answer is cancelled");
  check(answerReturnedCpu - raisedCpu < kPromptCpuMillis &&
            std::chrono::duration_cast<std::chrono::milliseconds>(answerReturned - raised).count() <
                kPromptMillis,
        2, "the answer's cancel stops the build promptly");
  check(OnlyWholeTables(folder), 3, "only whole tables after the answer was dropped");

  // The preparing goes on after the dropped answer, and stops on its flag.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  check(!prepareEnded, 4, "the preparing goes on after the answer was dropped");
  raised = Clock::now();
  raisedCpu = ThreadCpuMillis(ClockOf(preparer));
  prepareCancel = true;
  preparer.join();
  check(!prepared, 5, "a stopped preparing says the tables were not had");
  check(
      prepareReturnedCpu - raisedCpu < kPromptCpuMillis &&
          std::chrono::duration_cast<std::chrono::milliseconds>(prepareReturned - raised).count() <
              kPromptMillis,
      6, "the preparing's flag stops it promptly");
  check(OnlyWholeTables(folder), 7, "only whole tables after the preparing stopped");

  // Preparing again while an answer is asked: the answer comes, and the
  // preparing ends with the tables the answer finished.
  std::atomic<bool> again(false);
  std::atomic<bool> againEnded(false);
  std::thread second([&] {
    again = SOLVER_PREPARE(nullptr);
    againEnded = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::vector<int> found;
  check(SOLVER_SOLVE(oneStep.data(), &found, nullptr) == SolveStatus::kFound &&
            found == std::vector<int>{23},
        8, "the answer found after taking the work over");
  const auto answered = Clock::now();
  while (!againEnded && MillisSince(answered) < 2000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  check(againEnded && again, 9, "the preparing ends with the tables once the answer had them");
  second.join();
  check(FolderEntries(folder).size() == 5 && OnlyWholeTables(folder), 10,
        "the five tables are cached");
  return failed;
}

TEST(SolverTablesDeathTest, PreparedGivenOverAndStopped) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int status = 100;
        {
          ScratchFolder cache("tilora-tables");
          status = PrepareGiveWayAndStop(cache.path());
        }
        _exit(status == 0 ? 0 : 1);  // the checks that failed are named on stderr
      },
      testing::ExitedWithCode(0), "");
}

// The game's way to the tables, from a cache with a forged table (a valid
// checksum): prepared ahead, the table is found out and made again, the
// hint's answer (taking the tables only when ready) brings a far board
// home, and the forged file is replaced.
TEST(SolverTablesDeathTest, ForgedTableInTheGamesPath) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* cache = getenv("XDG_CACHE_HOME");
  ASSERT_NE(cache, nullptr) << "the tests' cache is named by XDG_CACHE_HOME";
  for (const Forgery& f : Forgeries()) {
    SCOPED_TRACE(f.name);
    ScratchFolder scratch("tilora-forged");
    const std::string genuine = CopyWithForgedTable(cache, scratch.path(), f);
    ASSERT_FALSE(genuine.empty());
    EXPECT_EXIT(
        {
          setenv("XDG_CACHE_HOME", scratch.path().c_str(), 1);
          int failed = SOLVER_PREPARE() && SOLVER_TABLES_READY() ? 0 : 1;
          const Board far = LevelTenBoard(8);
          std::vector<int> tiles;
          std::vector<int> rest;
          if (SOLVER_SOLVE(far.data(), &tiles, nullptr, SolveTables::kIfReady) !=
                  SolveStatus::kFound ||
              !SOLVER_PATH_REST(far.data(), tiles, SolvedBoard().data(), &rest) || !rest.empty()) {
            failed |= 2;
          }
          if (FileBytes(scratch.path() + "/tilora/" + kForgedTableName) != genuine) failed |= 4;
          _exit(failed);
        },
        testing::ExitedWithCode(0), "");
  }
}

}  // namespace
