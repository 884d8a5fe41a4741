// Helpers for the in-process tests: the test main has opened the real
// 640 x 480 GLUT window with the game's coordinates (myInit), so tests call
// the game's routines and read the back buffer with glReadPixels.
#ifndef TILORA_TESTS_SUPPORT_TEST_SUPPORT_H
#define TILORA_TESTS_SUPPORT_TEST_SUPPORT_H

#include <ostream>
#include <string>
#include <vector>

struct Rgb {
  int r;
  int g;
  int b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kFaceGrey{153, 153, 153};    // 0.6
constexpr Rgb kLightGrey{204, 204, 204};   // 0.8
constexpr Rgb kShadowGrey{102, 102, 102};  // 0.4

// One pixel of the back buffer, in window coordinates (origin bottom left).
Rgb PixelAt(int x, int y);

// A w x h block of the back buffer, RGB rows from the bottom.
std::vector<unsigned char> ReadBlock(int x, int y, int w, int h);

// Fills the whole back buffer with one colour (no present).
void FillScreen(Rgb c);

// Puts every global of the game back to its value at program start and the
// GL state that tests rely on (back buffer, fill mode, alignments of 4).
void ResetGameState();

// A fresh scratch folder that is the working directory while it lives.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

#endif
