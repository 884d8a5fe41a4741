// SPDX-License-Identifier: MIT
// Turning one photo into one picture for the game: a binary Netpbm file of
// 520 x 425 pixels, 8 bits a sample, colour (P6) or grey (P5).
#ifndef TILORA_IMPORT_PHOTO_IMPORT_H
#define TILORA_IMPORT_PHOTO_IMPORT_H

#include <string>
#include <vector>

#include "shell/sizes.h"

constexpr int kImportWidth = kPictureWidth;
constexpr int kImportHeight = kPictureHeight;

// Which part of a photo whose shape differs from the picture's is kept.
enum class CropMode {
  ATTENTION,  // the part that draws the eye (libvips' attention strategy)
  CENTRE,     // the middle
};

struct ImportOptions {
  bool grey = false;  // write P5 instead of P6
  CropMode crop = CropMode::ATTENTION;
  bool force = false;   // replace an existing picture
  bool update = false;  // replace a picture only when the photo is newer
};

enum class ImportOutcome {
  WRITTEN,     // the picture was written (or replaced)
  UP_TO_DATE,  // update: the picture is at least as new as the photo
  FAILED,      // nothing written; the reason says why
};

// The picture's samples: 425 rows of 520 pixels, first row at the top,
// three bytes (red, green, blue) a pixel, or one byte with grey.
struct PictureSamples {
  bool grey = false;
  std::vector<unsigned char> bytes;
};

// Reads the photo with libvips, turns it upright after its EXIF
// orientation, resizes it to cover 520 x 425 without distorting it, crops
// it to exactly that, converts it to 8-bit sRGB (or grey) and flattens any
// transparency onto white. On failure returns false and sets reason to
// one line.
bool RENDER_PICTURE(const std::string& photo, const ImportOptions& options, PictureSamples* samples,
                    std::string* reason);

// Writes samples as a binary Netpbm file at path, whole or not at all
// (durable_file): an existing file at path is replaced only when replace
// is set. On failure nothing is left behind, and reason is set to one line.
bool WRITE_PICTURE(const std::string& path, const PictureSamples& samples, bool replace,
                   std::string* reason);

// The whole import of photo into the picture file at path, with the
// checks of the options (force, update) and against writing over the
// photo itself.
ImportOutcome IMPORT_PHOTO(const std::string& photo, const std::string& path,
                           const ImportOptions& options, std::string* reason);

#endif
