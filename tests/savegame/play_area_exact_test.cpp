// SPDX-License-Identifier: MIT
// The play area through Save and Load, exactly: Save's picture block holds,
// top row first, every byte of the play area's interior (x 114..633,
// y 10..434) and nothing around it; Load draws a puzzle file's block back
// there and nowhere else. Pictures of noise hold every byte value; each
// pack and unpack alignment a caller may have left is tried.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "savegame/savegame.h"
#include "shell/shell.h"
#include "support/test_support.h"
#include "widgets/screen.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kInteriorLeft = 114;
constexpr int kInteriorBottom = 10;

// The whole window in one colour but for a block of noise, rows top first,
// drawn at the interior's place.
void ShowScreen(const Bytes& topFirst) {
  FillScreen(kMagenta);
  DrawPictureTopFirst(topFirst.data());
}

// The picture block of a puzzle file: the 663,000 bytes before the
// thumbnail at its end.
Bytes PictureBlock(const std::string& file) {
  if (file.size() < static_cast<size_t>(kPictureBytes + kViewBytes)) return {};
  const size_t start = file.size() - kViewBytes - kPictureBytes;
  return Bytes(file.begin() + static_cast<long>(start),
               file.begin() + static_cast<long>(start + kPictureBytes));
}

class PlayAreaExact : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetGameState();
    for (int cell = 0; cell < kBoardCells; ++cell) PuzzleBoard[cell] = cell < 24 ? cell : -1;
  }
  ScratchDir dir_;
};

}  // namespace

TEST_P(PlayAreaExact, SaveWritesTheInteriorTopRowFirst) {
  const int alignment = GetParam();
  const Bytes topFirst = NoiseBytes(kPictureBytes, 0x51ED270Bu + static_cast<unsigned>(alignment));
  ShowScreen(topFirst);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

  PUZZLE_SAVE("a.ppm");

  const Bytes block = PictureBlock(ReadFile("a.ppm.puz"));
  ASSERT_EQ(block.size(), static_cast<size_t>(kPictureBytes));
  long wrong = 0;
  for (size_t i = 0; i < block.size(); ++i) wrong += block[i] != topFirst[i];
  EXPECT_EQ(wrong, 0);
  GLint pack = 0;
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
  EXPECT_EQ(pack, alignment);
}

TEST_P(PlayAreaExact, LoadDrawsTheBlockIntoTheInteriorOnly) {
  const int alignment = GetParam();
  const Bytes topFirst = NoiseBytes(kPictureBytes, 0x7F4A7C15u + static_cast<unsigned>(alignment));
  ShowScreen(topFirst);
  PUZZLE_SAVE("a.ppm");
  ASSERT_EQ(PictureBlock(ReadFile("a.ppm.puz")), topFirst);

  const Rgb around{10, 200, 30};
  FillScreen(around);
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  char loaded[kNameSize] = {};
  ASSERT_EQ(PUZZLE_LOAD(loaded, sizeof loaded), 0);
  EXPECT_STREQ(loaded, "a.ppm.puz");

  const Bytes screen = ReadBlock(0, 0, 640, 480);
  long wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= kInteriorLeft && x < kInteriorLeft + kPictureWidth &&
                          y >= kInteriorBottom && y < kInteriorBottom + kPictureHeight;
      Rgb want = around;
      if (inside) {
        const unsigned char* p =
            &topFirst[static_cast<size_t>(kInteriorBottom + kPictureHeight - 1 - y) *
                          kPictureRowBytes +
                      3 * static_cast<size_t>(x - kInteriorLeft)];
        want = Rgb{p[0], p[1], p[2]};
      }
      const unsigned char* s = &screen[(static_cast<size_t>(y) * 640 + x) * 3];
      if ((Rgb{s[0], s[1], s[2]}) != want && ++wrong <= 3)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not " << want;
    }
  }
  EXPECT_EQ(wrong, 0);
  GLint unpack = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
  EXPECT_EQ(unpack, alignment);
}

INSTANTIATE_TEST_SUITE_P(Alignments, PlayAreaExact, testing::Values(1, 2, 4, 8));
