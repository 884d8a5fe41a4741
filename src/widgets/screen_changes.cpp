// SPDX-License-Identifier: MIT
#include "widgets/screen_changes.h"

#include "shell/sizes.h"

namespace {

long long area(const ScreenRect& rect) { return static_cast<long long>(rect.width) * rect.height; }

ScreenRect bounding(const ScreenRect& a, const ScreenRect& b) {
  const int left = a.x < b.x ? a.x : b.x;
  const int bottom = a.y < b.y ? a.y : b.y;
  const int right = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
  const int top = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
  return {left, bottom, right - left, top - bottom};
}

}  // namespace

void addScreenChange(ScreenChanges* changes, ScreenRect rect) {
  // In 64 bits: no rectangle given overflows its right or top edge.
  const long long left = rect.x > 0 ? rect.x : 0;
  const long long bottom = rect.y > 0 ? rect.y : 0;
  const long long right = static_cast<long long>(rect.x) + rect.width;
  const long long top = static_cast<long long>(rect.y) + rect.height;
  const long long x1 = right < kWindowWidth ? right : kWindowWidth;
  const long long y1 = top < kWindowHeight ? top : kWindowHeight;
  if (changes->anywhere || left >= x1 || bottom >= y1) return;
  ScreenRect added{static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(x1 - left),
                   static_cast<int>(y1 - bottom)};
  // Joined with each kept rectangle that makes one with it at no cost, as
  // long as one does (a joined one may join another).
  for (bool joined = true; joined;) {
    joined = false;
    for (int i = 0; i < changes->count && !joined; ++i) {
      const ScreenRect both = bounding(added, changes->rects[i]);
      if (area(both) <= area(added) + area(changes->rects[i])) {
        added = both;
        changes->rects[i] = changes->rects[--changes->count];
        joined = true;
      }
    }
  }
  if (changes->count == kMaxScreenChanges) {
    for (int i = 0; i < changes->count; ++i) added = bounding(added, changes->rects[i]);
    changes->count = 0;
  }
  changes->rects[changes->count++] = added;
}
