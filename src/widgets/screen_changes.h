// SPDX-License-Identifier: MIT
// What changed in the screen since the last present, as rectangles of its
// pixels (no GL): the screen keeps them to show only those where it can.
#ifndef TILORA_WIDGETS_SCREEN_CHANGES_H
#define TILORA_WIDGETS_SCREEN_CHANGES_H

// A rectangle of the screen: lower-left pixel and size, y upwards.
struct ScreenRect {
  int x;
  int y;
  int width;
  int height;
};

// What changed in the screen since the last present: anywhere (something
// drawn, or not known), or only the pixels of these rectangles (count of
// them; none changed when count is 0).
constexpr int kMaxScreenChanges = 8;
struct ScreenChanges {
  bool anywhere;
  int count;
  ScreenRect rects[kMaxScreenChanges];
};
// Adds the part of the rectangle inside the screen (pure, no GL). Two
// rectangles whose bounding rectangle covers no more pixels than the two
// do are kept as that one; with no room for another, all are kept as
// their bounding rectangle. The rectangles always cover every pixel added.
void addScreenChange(ScreenChanges* changes, ScreenRect rect);

#endif
