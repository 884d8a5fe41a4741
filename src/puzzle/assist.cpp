// SPDX-License-Identifier: MIT
// The hint and Solve. A search runs in a worker thread on a copy of the
// board and polls a cancel flag; everything else, the drawing included,
// stays on the GLUT thread: a timer looks for the answer every few
// milliseconds, and another plays Solve's steps.
#include "puzzle/assist.h"

#include <GL/glut.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/glide.h"
#include "puzzle/grid.h"
#include "puzzle/puzzle.h"
#include "shell/help_panel.h"
#include "shell/layout.h"
#include "shell/main_screen.h"
#include "shell/menu.h"
#include "shell/shell.h"
#include "solver/solver.h"
#include "widgets/draw.h"
#include "widgets/screen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned int kPollMs = 10;  // how often the GLUT thread looks for the answer
constexpr auto kNoteAfter = std::chrono::milliseconds(100);  // a search this long says so
constexpr unsigned int kSolveStepMs = 125;                   // Solve's pace: eight steps a second

// One search: the board it was started on, its answer, and the flags it
// shares with the GLUT thread. Destroying it cancels it and waits for the
// worker (at the end of the program, for one still running).
struct Search {
  int board[kBoardCells] = {};
  // The board the search was started on, and the steps of the way known
  // then that lead from it to `board` (none but for an improvement).
  int from[kBoardCells] = {};
  std::vector<int> ahead;
  bool withTables = false;  // the solver's tables were had when it started
  // For an improvement of a way found on the tables: that way's rest from
  // `board`, made shorter for `seconds`; `shortest` once no way can be shorter.
  std::vector<int> known;
  double seconds = 0;
  bool shortest = false;
  std::vector<int> tiles;
  SolveStatus status = SolveStatus::kCancelled;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  Clock::time_point started;
  std::thread worker;

  Search() = default;
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  ~Search() {
    cancel = true;
    if (worker.joinable()) worker.join();
  }
};

// What the answer of the running search is for: the mark, Solve, or only
// a shorter way than the one known.
enum class Intent { kMark, kSolve, kImprove };

// The way home found last: the board it starts from and the tiles it
// slides. A board on this way needs no new search.
struct Way {
  bool known = false;
  int start[kBoardCells] = {};
  std::vector<int> tiles;
  // Found without the solver's tables: once they are had, a search on
  // them looks for a shorter rest of it. Found on them: the rest is made
  // shorter beside the game while the player thinks, for kImproveSeconds
  // in all, or until it is as short as the tables prove any way can be.
  bool improvable = false;
  bool onTables = false;
  double improveSpent = 0;
  bool shortest = false;
};

// What the improvements of one way may take in all, each at most
// kImproveStepSeconds, or kSolveImproveSeconds while Solve plays (so that
// its answer comes before Solve reaches the board it starts from).
constexpr double kImproveSeconds = 6.0;
constexpr double kImproveStepSeconds = 3.0;
constexpr double kSolveImproveSeconds = 1.0;

constexpr unsigned int kImproveWatchMs = 100;  // how often the tables' readiness is looked at
// Steps of the known way that Solve makes while an improvement searches:
// the search starts from that far ahead, so that its answer still lies
// before Solve when it comes.
constexpr size_t kSolveAhead = 12;

// The tables loaded ahead of the first hint.
struct Preparer {
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::thread worker;
};

// The workers say here that they have ended, for the game's end to wait
// on.
std::mutex endedMutex;
std::condition_variable ended;

void sayEnded(std::atomic<bool>* done) {
  std::lock_guard<std::mutex> lock(endedMutex);
  done->store(true, std::memory_order_release);
  ended.notify_all();
}

// How long the game's end waits for the workers it has cancelled: a
// search and a build stop within ~10 ms; a worker writing its cache file,
// or not given the processor, may take longer.
constexpr auto kEndWait = std::chrono::milliseconds(120);

struct Assist {
  Assist() = default;
  Assist(const Assist&) = delete;
  Assist& operator=(const Assist&) = delete;
  // At the end of a program that did not go through ASSIST_END: a worker
  // that would not end is left to the end of the process (it holds its
  // flags too, and lets them go when it ends).
  ~Assist() {
    if (!endWorkers() && preparer != nullptr && preparer->worker.joinable() &&
        !preparer->done.load(std::memory_order_acquire)) {
      preparer->worker.detach();
    }
  }

  // Cancels every worker and waits for them, at most kEndWait; joins those
  // that ended. True when none runs any more.
  bool endWorkers();

  std::shared_ptr<Preparer> preparer;
  std::unique_ptr<Search> search;
  // The par's search of the game dealt last, and its par once found.
  std::unique_ptr<Search> parSearch;
  int par = -1;
  bool dealt = false;  // a game was dealt or resumed since the start
  // Searches dropped whose workers have not ended yet: cancelled, they end
  // soon, and are let go of then, so that a drop never waits for them.
  std::vector<std::unique_ptr<Search>> dropped;
  Intent intent = Intent::kMark;
  Way way;
  // Count the searches and the Solves begun and ended; their timers carry
  // the count they were set with and stop when it has moved on.
  int searchRun = 0;
  int solveRun = 0;
  bool solving = false;
  bool noteShown = false;
  bool watching = false;  // the improvement's timer is set
  // When the mark or Solve was asked of the running search.
  Clock::time_point asked;
  HelpPanelShot underNote{};
};
Assist assist;

bool Assist::endWorkers() {
  std::vector<std::pair<std::atomic<bool>*, std::thread*>> workers;
  if (preparer != nullptr && preparer->worker.joinable()) {
    preparer->cancel = true;
    workers.emplace_back(&preparer->done, &preparer->worker);
  }
  if (search != nullptr) dropped.push_back(std::move(search));
  if (parSearch != nullptr) dropped.push_back(std::move(parSearch));
  for (auto& s : dropped) {
    s->cancel = true;
    if (s->worker.joinable()) workers.emplace_back(&s->done, &s->worker);
  }
  SOLVER_WAKE();
  bool all = true;
  {
    std::unique_lock<std::mutex> lock(endedMutex);
    all = ended.wait_until(lock, Clock::now() + kEndWait, [&] {
      for (const auto& w : workers) {
        if (!w.first->load(std::memory_order_acquire)) return false;
      }
      return true;
    });
  }
  for (const auto& w : workers) {
    if (w.first->load(std::memory_order_acquire)) w.second->join();
  }
  if (all) dropped.clear();
  return all;
}

int nextRun(int* run) {
  *run = (*run + 1) % (1 << 24);
  return *run;
}

bool playing() { return playFlag == 1 && winFlag == 0 && scanFlag == 0; }

int cellOf(int value) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (PuzzleBoard[cell] == value) return cell;
  }
  return -1;
}

// The step that slides `tile` into the blank, when it stands beside it.
bool stepOf(int tile, BoardStep* step) {
  const int from = cellOf(tile);
  const int to = cellOf(kBoardBlank);
  if (from < 0 || to < 0) return false;
  const int rows = boardScreenRow(from) - boardScreenRow(to);
  const int columns = boardColumn(from) - boardColumn(to);
  if (rows * rows + columns * columns != 1) return false;
  *step = BoardStep{from, to};
  return true;
}

// The next tile of the known way from the board as it stands, or -1.
int nextTile() {
  if (!assist.way.known) return -1;
  std::vector<int> rest;
  if (!SOLVER_PATH_REST(assist.way.start, assist.way.tiles, PuzzleBoard, &rest)) return -1;
  return rest.empty() ? -1 : rest.front();
}

// ---------------------------------------------------------------- the note

void showNote(const char* first, const char* second) {
  if (!assist.noteShown) {
    HELP_RECORD(&assist.underNote);
    assist.noteShown = true;
  }
  HELP_NOTE_LINES(first, second);
}

// The panel as it was before the note.
void takeNoteAway() {
  if (!assist.noteShown) return;
  assist.noteShown = false;
  HELP_GIVE_BACK(assist.underNote);
}

// ---------------------------------------------------------------- the mark

// The hint's mark: the cell it outlines (-1 when none is shown) and that
// cell as it was under it, given back when the mark goes.
struct HintMark {
  int cell = -1;
  unsigned char under[kBlockBytes];
};
HintMark hintMark;

void giveBackMark() {
  if (hintMark.cell < 0) return;
  drawPixelBlock(gridCellX(hintMark.cell), gridCellY(hintMark.cell), kCellWidth, kCellHeight,
                 hintMark.under);
  hintMark.cell = -1;
  SCREEN_PRESENT();
}

// Outlines the cell of `tile`, after recording it.
void markTile(int tile) {
  // The mark goes round the tile where it stands still: tiles gliding land
  // first.
  GLIDE_FINISH();
  BoardStep step{};
  if (!stepOf(tile, &step)) return;
  const int x = gridCellX(step.from);
  const int y = gridCellY(step.from);
  readPixelBlock(x, y, kCellWidth, kCellHeight, hintMark.under);
  hintMark.cell = step.from;
  // Yellow: no part of the screen around the pictures uses it.
  glColor3f(1.0f, 1.0f, 0.0f);
  fillRect(x, y, x + kCellWidth, y + kMarkLine);
  fillRect(x, y + kCellHeight - kMarkLine, x + kCellWidth, y + kCellHeight);
  fillRect(x, y, x + kMarkLine, y + kCellHeight);
  fillRect(x + kCellWidth - kMarkLine, y, x + kCellWidth, y + kCellHeight);
  SCREEN_PRESENT();
}

// ---------------------------------------------------------------- Solve

void stopSolve() {
  assist.solving = false;
  nextRun(&assist.solveRun);
}

void startSolve() {
  assist.solving = true;
  ASSIST_SOLVE_STEP(nextRun(&assist.solveRun));
}

// ---------------------------------------------------------------- the search

// Lets go of the dropped searches whose workers have ended.
void letGoOfEnded() {
  auto& dropped = assist.dropped;
  for (size_t i = 0; i < dropped.size();) {
    if (dropped[i]->done.load(std::memory_order_acquire)) {
      dropped.erase(dropped.begin() + static_cast<long>(i));  // joins a worker that has ended
    } else {
      ++i;
    }
  }
}

void watchForTables();
bool improvementLeft();

void dropSearch() {
  if (assist.search == nullptr) return;
  if (assist.intent == Intent::kImprove) {
    // Tried again while the board is on the way.
    assist.way.improvable = !assist.way.onTables || improvementLeft();
    watchForTables();
  }
  // Cancelled, but not waited for: the worker ends on its own within
  // moments, and the key or press that dropped it acts at once.
  assist.search->cancel = true;
  SOLVER_WAKE();
  assist.dropped.push_back(std::move(assist.search));
  letGoOfEnded();
  nextRun(&assist.searchRun);
  takeNoteAway();
}

// Starts a search from the board `ahead` steps further on the known way
// (none: from the board as it stands).
void launchSearch(Intent intent, const std::vector<int>& ahead) {
  auto search = std::make_unique<Search>();
  memcpy(search->from, PuzzleBoard, sizeof search->from);
  memcpy(search->board, PuzzleBoard, sizeof search->board);
  for (int tile : ahead) {
    const int from = static_cast<int>(std::find(search->board, search->board + kBoardCells, tile) -
                                      search->board);
    const int blank = static_cast<int>(
        std::find(search->board, search->board + kBoardCells, kBoardBlank) - search->board);
    if (from == kBoardCells || blank == kBoardCells) return;
    std::swap(search->board[from], search->board[blank]);
  }
  search->ahead = ahead;
  search->started = Clock::now();
  // Without a thread building the tables beside the game, the search has
  // them made; with one, it never waits for them.
  search->withTables = SOLVER_TABLES_READY() || assist.preparer == nullptr;
  const SolveTables use = assist.preparer == nullptr ? SolveTables::kWait : SolveTables::kIfReady;
  std::vector<int> rest;
  if (intent == Intent::kImprove && assist.way.onTables && SOLVER_TABLES_READY() &&
      SOLVER_PATH_REST(assist.way.start, assist.way.tiles, search->board, &rest)) {
    // A way found on the tables: its rest made shorter, at the lowest
    // priority, while the game goes on.
    search->known = std::move(rest);
    search->seconds = std::min(assist.solving ? kSolveImproveSeconds : kImproveStepSeconds,
                               kImproveSeconds - assist.way.improveSpent);
    assist.way.improveSpent += search->seconds;
  }
  Search* s = search.get();
  if (!SOLVER_START_THREAD(&search->worker, [s, use] {
        if (!s->known.empty()) {
          setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
          s->tiles = s->known;
          s->status = SOLVER_IMPROVE(s->board, &s->tiles, &s->cancel, s->seconds, &s->shortest);
        } else {
          s->status = SOLVER_SOLVE(s->board, &s->tiles, &s->cancel, use);
        }
        sayEnded(&s->done);
      })) {
    return;  // no thread: no answer this time
  }
  assist.intent = intent;
  assist.asked = search->started;
  assist.search = std::move(search);
  glutTimerFunc(kPollMs, ASSIST_POLL, nextRun(&assist.searchRun));
}

void startSearch(Intent intent) {
  if (assist.search != nullptr && assist.intent == Intent::kImprove) {
    dropSearch();  // it searches from a board the game has left
  }
  if (assist.search != nullptr) {
    assist.intent = intent;  // the running search answers for this too
    return;
  }
  launchSearch(intent, {});
}

// The rest of the known way from the board as it stands; false when the
// board is off it.
bool restOfWay(std::vector<int>* rest) {
  return assist.way.known &&
         SOLVER_PATH_REST(assist.way.start, assist.way.tiles, PuzzleBoard, rest);
}

// A way found without the tables: once they are had (and no other search
// runs), it is searched again on them from a few steps ahead, the steps
// that the mark or Solve take meanwhile.
void watchImprovement(int) {
  assist.watching = false;
  if (!assist.way.improvable) return;
  std::vector<int> rest;
  if (!playing() || !restOfWay(&rest) || rest.empty()) {
    assist.way.improvable = false;
    return;
  }
  if (!SOLVER_TABLES_READY() || assist.search != nullptr) {
    assist.watching = true;
    glutTimerFunc(kImproveWatchMs, watchImprovement, 0);
    return;
  }
  const size_t ahead = std::min(rest.size() - 1, assist.solving    ? kSolveAhead
                                                 : ASSIST_MARKED() ? 1
                                                                   : 0);
  assist.way.improvable = false;
  launchSearch(Intent::kImprove, std::vector<int>(rest.begin(), rest.begin() + ahead));
}

void watchForTables() {
  if (assist.watching || !assist.way.improvable) return;
  assist.watching = true;
  glutTimerFunc(kImproveWatchMs, watchImprovement, 0);
}

// Whether the known way, found on the tables, may still be made shorter.
bool improvementLeft() {
  return assist.way.improveSpent < kImproveSeconds - 0.01 && !assist.way.shortest;
}

// The way a search found, from the board it started on: taken when no way
// is known from there, or when it is shorter than the known one; an
// improvement only while the board as it stands still lies on it.
void takeWay(const Search& s) {
  // The steps ahead and the search's way may go back over each other (the
  // way from a few steps on may begin by taking them back): a way with a
  // loop would be followed round it for ever.
  std::vector<int> tiles = s.ahead;
  tiles.insert(tiles.end(), s.tiles.begin(), s.tiles.end());
  tiles = SOLVER_PATH_WITHOUT_LOOPS(s.from, tiles);
  if (assist.intent == Intent::kImprove) {
    // Taken only when the rest from the board as it stands is shorter than
    // the rest of the known way from there: what is left to slide only ever
    // gets shorter, so following the hints always ends at home.
    std::vector<int> known;
    std::vector<int> rest;
    if (!SOLVER_PATH_REST(s.from, tiles, PuzzleBoard, &rest)) return;
    if (assist.way.known &&
        SOLVER_PATH_REST(assist.way.start, assist.way.tiles, PuzzleBoard, &known) &&
        known.size() <= rest.size()) {
      // Nothing shorter: made shorter again while time is left.
      if (!s.known.empty()) {
        assist.way.shortest = s.shortest;
        assist.way.improvable = improvementLeft();
        watchForTables();
      }
      return;
    }
  }
  const bool improvement = assist.intent == Intent::kImprove && !s.known.empty();
  assist.way.known = true;
  memcpy(assist.way.start, s.from, sizeof assist.way.start);
  assist.way.tiles = std::move(tiles);
  if (!improvement) {
    // A way of its own: its improvements start anew.
    assist.way.improveSpent = 0;
    assist.way.shortest = false;
  } else {
    assist.way.shortest = s.shortest;
  }
  assist.way.onTables = s.withTables;
  assist.way.improvable = !s.withTables || improvementLeft();
  watchForTables();
}

// The way is known from the board as it stands: marks or solves.
void act(Intent intent) {
  const int tile = nextTile();
  if (tile < 0) return;
  if (intent == Intent::kMark) {
    markTile(tile);
  } else {
    startSolve();
  }
}

void markOrSolve(Intent intent) {
  if (nextTile() >= 0) {
    act(intent);  // on the way found before: no search
  } else {
    startSearch(intent);
  }
}

}  // namespace

void ASSIST_PREPARE() {
  if (assist.preparer != nullptr) return;
  auto preparer = std::make_shared<Preparer>();
  if (!SOLVER_START_THREAD(&preparer->worker, [p = preparer] {
        // The lowest priority: the game and everything else on the machine
        // go first. Hints meanwhile do without the tables.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        SOLVER_PREPARE(&p->cancel);
        sayEnded(&p->done);
      })) {
    return;  // no thread: the first hint loads them
  }
  assist.preparer = std::move(preparer);
}

void ASSIST_END() {
  if (assist.endWorkers()) return;
  // A worker would not end in time: the game ends without it, at once,
  // and without destroying the objects that worker may still use.
  fflush(nullptr);
  _exit(0);
}

void ASSIST_PAR_DEAL(const int deal[kBoardCells]) {
  if (assist.parSearch != nullptr) {
    // Cancelled, and let go of once it has ended: the deal does not wait.
    assist.parSearch->cancel = true;
    SOLVER_WAKE();
    assist.dropped.push_back(std::move(assist.parSearch));
  }
  if (assist.search != nullptr && assist.intent == Intent::kImprove) dropSearch();
  assist.way.improvable = false;  // the way of the game before is made no shorter
  letGoOfEnded();
  assist.par = -1;
  assist.dealt = deal != nullptr;
  if (deal == nullptr) return;
  auto search = std::make_unique<Search>();
  memcpy(search->board, deal, sizeof search->board);
  memcpy(search->from, deal, sizeof search->from);
  search->started = Clock::now();
  Search* s = search.get();
  if (!SOLVER_START_THREAD(&search->worker, [s] {
        // The lowest priority, on the core the game leaves: a par is
        // wanted only at the win.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        s->status = SOLVER_PAR(s->board, &s->tiles, &s->cancel);
        sayEnded(&s->done);
      })) {
    return;  // no thread: no par for this game
  }
  assist.parSearch = std::move(search);
}

int ASSIST_PAR() {
  Search* s = assist.parSearch.get();
  if (s != nullptr && s->done.load(std::memory_order_acquire)) {
    s->worker.join();
    if (s->status == SolveStatus::kFound) assist.par = static_cast<int>(s->tiles.size());
    assist.parSearch.reset();
  }
  return assist.par;
}

bool ASSIST_DEALT() { return assist.dealt; }

bool ASSIST_SEARCHING() { return assist.search != nullptr; }
bool ASSIST_SOLVING() { return assist.solving; }
bool ASSIST_MARKED() { return hintMark.cell >= 0; }
int ASSIST_MARKED_CELL() { return hintMark.cell; }
void ASSIST_FORGET_MARK() { hintMark.cell = -1; }

bool ASSIST_INPUT(AssistInput input) {
  const AssistState state{playing(), ASSIST_MARKED(), ASSIST_SEARCHING(), ASSIST_SOLVING()};
  const AssistPlan plan = ASSIST_PLAN(input, state);
  if (plan.stopSolve) stopSolve();
  if (plan.dropSearch) dropSearch();
  const int marked = hintMark.cell;
  if (plan.giveBack) giveBackMark();
  if (plan.slideMarked && marked >= 0) {
    const int tile = PuzzleBoard[marked];
    BoardStep step{};
    if (stepOf(tile, &step)) PLAY_STEP(step);
  }
  if (plan.mark) markOrSolve(Intent::kMark);
  if (plan.solve) markOrSolve(Intent::kSolve);
  return plan.passOn;
}

void ASSIST_POLL(int value) {
  letGoOfEnded();
  Search* s = assist.search.get();
  if (s == nullptr || value != assist.searchRun) return;
  if (!s->done.load(std::memory_order_acquire)) {
    if (assist.intent != Intent::kImprove && !assist.noteShown &&
        Clock::now() - assist.asked >= kNoteAfter) {
      // What the wait is for: the hint's next tile, or Solve's whole way.
      showNote("Finding", assist.intent == Intent::kSolve ? "the way..." : "a hint...");
    }
    glutTimerFunc(kPollMs, ASSIST_POLL, value);
    return;
  }
  if (assist.intent != Intent::kImprove && MENU_SHOWN()) {
    // The answer marks or slides a tile: not under the menu, but once it
    // has closed (the entry chosen then decides what becomes of it).
    glutTimerFunc(kPollMs, ASSIST_POLL, value);
    return;
  }
  s->worker.join();
  const SolveStatus status = s->status;
  const Intent intent = assist.intent;
  if (status == SolveStatus::kFound) takeWay(*s);
  assist.search.reset();
  if (intent == Intent::kImprove) return;
  takeNoteAway();
  if (status == SolveStatus::kFound && playing()) {
    act(assist.intent);
  } else if (status == SolveStatus::kUnsolvable) {
    showNote("No way", "home");
    assist.noteShown = false;  // it stays until the panel shows something else
  }
}

void ASSIST_SOLVE_STEP(int value) {
  if (!assist.solving || value != assist.solveRun) return;
  if (MENU_SHOWN()) {
    // Solve waits while the menu stands over the tiles.
    glutTimerFunc(kSolveStepMs, ASSIST_SOLVE_STEP, value);
    return;
  }
  BoardStep step{};
  const int tile = nextTile();
  if (!playing() || tile < 0 || !stepOf(tile, &step)) {
    stopSolve();
    return;
  }
  PLAY_STEP(step);
  if (winFlag == 1 || nextTile() < 0) {
    stopSolve();
    return;
  }
  glutTimerFunc(kSolveStepMs, ASSIST_SOLVE_STEP, value);
}
