// SPDX-License-Identifier: MIT
// Helpers for the in-process tests: the test main has opened the real
// 640 x 480 GLUT window with the game's coordinates (myInit), so tests call
// the game's routines and read the screen (the game's own framebuffer)
// with glReadPixels.
#ifndef TILORA_TESTS_SUPPORT_TEST_SUPPORT_H
#define TILORA_TESTS_SUPPORT_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "support/noise.h"
#include "support/rgb.h"
#include "support/scratch.h"

// One pixel of the back buffer, in window coordinates (origin bottom left).
Rgb PixelAt(int x, int y);

// A w x h block of the back buffer, RGB rows from the bottom.
std::vector<unsigned char> ReadBlock(int x, int y, int w, int h);

// Fills the whole back buffer with one colour (no present).
void FillScreen(Rgb c);

// Selects a buffer of the window itself (GL_FRONT, GL_BACK,
// GL_FRONT_AND_BACK) for drawing and reading instead of the screen;
// SCREEN_DRAW selects the screen again.
void SelectWindowBuffer(unsigned int buffer);

// Puts every global of the game back to its value at program start and the
// GL state that tests rely on (back buffer, fill mode, alignments of 4).
void ResetGameState();

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

#endif
