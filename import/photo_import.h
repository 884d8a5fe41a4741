// SPDX-License-Identifier: MIT
// Turning one photo into one picture for the game: a binary Netpbm file of
// 520 x 425 pixels, 8 bits a sample, colour (P6) or grey (P5).
#ifndef TILORA_IMPORT_PHOTO_IMPORT_H
#define TILORA_IMPORT_PHOTO_IMPORT_H

#include <set>
#include <string>
#include <vector>

#include "import_record.h"
#include "shell/sizes.h"

constexpr int kImportWidth = kPictureWidth;
constexpr int kImportHeight = kPictureHeight;

// The narrowest photo taken: one side at most this many times the other.
// A picture cut from a narrower one would be a sliver enlarged beyond
// recognition.
constexpr int kImportAspectMax = 20;

// Which part of a photo whose shape differs from the picture's is kept.
enum class CropMode {
  ATTENTION,  // the part that draws the eye (libvips' attention strategy)
  CENTRE,     // the middle
};

struct ImportOptions {
  bool grey = false;  // write P5 instead of P6
  CropMode crop = CropMode::ATTENTION;
  bool force = false;   // replace an existing picture
  bool update = false;  // import a photo only when it is new or changed, to a
                        // name no file holds or over its own earlier picture
};

enum class ImportOutcome {
  WRITTEN,     // the picture was written (or replaced)
  UP_TO_DATE,  // update: the photo is unchanged since its picture was made
               // (or since it could not be imported)
  FAILED,      // nothing written; the reason says why
  SKIPPED,     // nothing written: the run keeps a record that cannot be
               // written, and a picture it does not know would be made
               // anew at every run; the reason (the same for every photo
               // of the run) says why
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
// transparency onto white. A photo smaller than the picture is cropped
// first and then enlarged, so that it never takes more memory than the
// picture; one narrower than 1:kImportAspectMax is refused. On failure
// returns false and sets reason to one line.
bool RENDER_PICTURE(const std::string& photo, const ImportOptions& options, PictureSamples* samples,
                    std::string* reason);

// Writes samples as a binary Netpbm file at path, whole or not at all
// (durable_file): an existing file at path is replaced only when replace
// is set. On failure nothing is left behind, and reason is set to one line.
bool WRITE_PICTURE(const std::string& path, const PictureSamples& samples, bool replace,
                   std::string* reason);

// One run of the importer into one folder: its options, the folder's
// record (import_record.h) and the names given to photos in this run.
struct ImportRun {
  std::string folder;  // "" for the working directory, else ending in "/"
  ImportOptions options;
  std::string realFolder;    // the folder's path with no link in it
  bool recordKept = false;   // the folder has a record, or --update keeps one
  bool recordFound = false;  // the folder had a record when the run began
  std::vector<ImportEntry> record;
  std::set<std::string> claimed;  // picture names given in this run
  // Whether the record was written once in this run before anything was
  // made, whether that worked, and why not.
  bool recordTried = false;
  bool recordWritable = false;
  std::string recordProblem;
};

// Starts a run into folder: reads its record.
void IMPORT_BEGIN(ImportRun* run, const std::string& folder, const ImportOptions& options);

// The whole import of one photo in a run: picks the picture's name (see
// docs/tilora-import.6), checks the options (force, update) and that the
// picture is not the photo itself, writes the picture and, where the run
// keeps the record, records it; nothing is made when that record cannot
// be written (SKIPPED). picture is set to the picture's path
// (the folder and the name) whenever a name was picked.
ImportOutcome IMPORT_PHOTO(ImportRun* run, const std::string& photo, std::string* picture,
                           std::string* reason);

#endif
