// SPDX-License-Identifier: MIT
// Shared pieces of the benchmark program: the scratch folder it works in,
// the reference picture, whole-screen snapshots and a stopwatch.
//
// The program has opened the game's real 640 x 480 double-buffered window
// with the game's coordinates (myInit), so every routine here reads from and
// draws into the game's screen (SCREEN_DRAW), as the game's routines do.
#ifndef TILORA_BENCH_BENCH_SUPPORT_H
#define TILORA_BENCH_BENCH_SUPPORT_H

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

using Bytes = std::vector<unsigned char>;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Names inside the scratch folder.
constexpr const char* kPictureFile = "bench.ppm";     // the reference picture
constexpr const char* kPuzzleFile = "bench.ppm.puz";  // what Save writes for it
constexpr const char* kListFolder = "list";           // 100 files named *.ppm
constexpr int kListFiles = 100;

// Creates the scratch folder with its files and makes it the working
// directory; returns false (with a message on stderr) when it cannot.
bool EnterScratch();
// Leaves the scratch folder and removes it with everything in it.
void LeaveScratch();
const std::string& ScratchPath();

// The reference picture: 520 x 425 pixels of deterministic noise (every
// byte value occurs, zero included), RGB rows top row first, the layout of
// PuzzleData and of the picture files.
const Bytes& ReferencePicture();
// The same picture as a complete binary Netpbm P6 file.
Bytes ReferencePictureFile();

// A w x h block of the screen, RGB rows from the bottom (pack alignment 1),
// and drawing such a block with its lower-left pixel at (x, y) into the
// screen (unpack alignment 1).
Bytes ReadRect(int x, int y, int w, int h);
void DrawRect(int x, int y, int w, int h, const unsigned char* rgb);

// The cheapest bare GL for the same blocks where the screen is a texture:
// a w x h block straight out of the screen's texture as RGB bytes, top row
// first (glGetTextureSubImage), and such a block written straight into it
// (glTexSubImage2D, GL converting the bytes), lower-left pixel at (x, y).
// Where the screen is no texture, glReadPixels and glDrawPixels (rows
// bottom first).
void ReadRectTopFirst(int x, int y, int w, int h, unsigned char* rgb);
void DrawRectTopFirst(int x, int y, int w, int h, const unsigned char* rgb);

// The whole screen, and putting it back exactly.
Bytes ReadScreen();
void WriteScreen(const Bytes& screen);

// Rows of an RGB image turned upside down (top-first <-> bottom-first).
Bytes FlipRows(const unsigned char* rgb, int w, int h);

// The screen after the main screen was drawn and the reference picture was
// loaded from its file and drawn by the game: the state right after a
// picture was picked from the list. Recorded once by PrepareScreens.
void PrepareScreens();
void ShowPictureScreen();

// Turns a game into one in progress, as the benchmarks of Save and Load
// use it: the picture on screen, cut up, the blank slid to the top right
// and then 24 four-tile slides along the top row, so 100 recorded steps.
// Returns false when the game's slides did not move four tiles each.
bool PrepareGameInProgress();

// A cut-up picture with the blank at the top right, board and screen in
// step: a press at the other end of the top row slides four tiles, and so
// does the press back. Returns false when the game did not get there.
bool PrepareSlides();

// Wall-clock time of one timed region.
class Stopwatch {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// Size of a file in bytes, or -1.
long FileSize(const char* path);

}  // namespace bench

#endif
