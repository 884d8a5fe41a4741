// SPDX-License-Identifier: MIT
// Helpers for the in-process tests: the test main has opened the real
// 640 x 480 GLUT window with the game's coordinates (myInit), so tests call
// the game's routines and read the screen (the game's own framebuffer)
// with glReadPixels.
#ifndef TILORA_TESTS_SUPPORT_TEST_SUPPORT_H
#define TILORA_TESTS_SUPPORT_TEST_SUPPORT_H

#include <ostream>
#include <string>
#include <vector>

#include "shell/press_target.h"
#include "support/noise.h"
#include "support/rgb.h"
#include "support/scratch.h"
#include "widgets/buttons.h"

// One pixel of the back buffer, in window coordinates (origin bottom left).
Rgb PixelAt(int x, int y);

// A w x h block of the back buffer, RGB rows from the bottom.
std::vector<unsigned char> ReadBlock(int x, int y, int w, int h);

// Fills the whole back buffer with one colour (no present).
void FillScreen(Rgb c);

// Fills a buffer of the window itself (see SelectWindowBuffer) with one
// colour, then selects the screen again.
void FillWindowBuffer(unsigned int buffer, Rgb c);

// Selects a buffer of the window itself (GL_FRONT, GL_BACK,
// GL_FRONT_AND_BACK) for drawing and reading instead of the screen;
// SCREEN_DRAW selects the screen again.
void SelectWindowBuffer(unsigned int buffer);

// Draws a 520 x 425 picture block, rows top first as the puzzle file holds
// them, into the play area's interior (its lower-left pixel at (114, 10))
// with one glDrawPixels of the rows turned bottom first; the pixel
// transfer and storage it sets are set back afterwards.
void DrawPictureTopFirst(const unsigned char* topFirst);

// Runs GLUT's events until the window has the size w x h, for at most
// 5 s; false when it never comes.
bool WindowBecomes(int w, int h);

// Puts every global of the game back to its value at program start and the
// GL state that tests rely on (back buffer, fill mode, alignments of 4).
void ResetGameState();

// Presses of the left mouse button as GLUT reports them, at a point given
// with y counted from the screen's bottom: anywhere, in the middle of a
// button, of a list row (0 at the top) or of a cell (board row, column).
void Click(int x, int yUp);
void ClickButton(const BUTTON& button);
void ClickListRow(int row);
void ClickCell(int row, int column);

// A press target as gtest prints it beside a failed check.
std::ostream& operator<<(std::ostream& os, const PressTarget& target);

// A 520 x 425 colour picture file (P6) whose red channel names the tile
// under a pixel and whose green channel is `shade`.
std::string TilePicture(int shade);

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

#endif
