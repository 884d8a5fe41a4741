// SPDX-License-Identifier: MIT
// Support for the importer's tests: a scratch folder, running programs in
// it (the importer, ImageMagick's convert), and reading pictures back with
// the game's own parser.
#ifndef TILORA_IMPORT_TESTS_IMPORT_SUPPORT_H
#define TILORA_IMPORT_TESTS_IMPORT_SUPPORT_H

#include <ostream>
#include <string>
#include <vector>

#include "support/scratch.h"

// A scratch folder (see support/scratch.h) with two folders in it.
// Photos and pictures go into its "work" folder, which the importer runs
// in; the output of programs goes into "logs" beside it.
class Scratch {
 public:
  Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& work() const { return work_; }
  std::string Path(const std::string& name) const { return work_ + "/" + name; }

  // The names in work, sorted.
  std::vector<std::string> Names() const;

 private:
  ScratchFolder root_;
  std::string work_;
};

struct ProgramResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
  double seconds = 0;      // from start to end
  long peakKilobytes = 0;  // the most memory it held (its maximum resident set)
  bool stopped = false;    // it ran for kRunLimitSeconds and was killed
};

// How long Run lets a program run before it kills it: a program that
// hangs fails its test instead of holding it up.
constexpr int kRunLimitSeconds = 60;

// Runs argv (argv[0] looked up in PATH) with the working directory cwd and
// the extra environment entries env ("NAME=value"), and waits for it, for
// kRunLimitSeconds at most.
ProgramResult Run(const std::vector<std::string>& argv, const std::string& cwd,
                  const std::vector<std::string>& env = {});

// Runs the importer built with the tests in the scratch folder's work.
ProgramResult RunImport(const Scratch& scratch, const std::vector<std::string>& args);

// Makes a photo with ImageMagick: convert ARGS... work/NAME. Fails the
// test (fatally) when convert fails.
void MakePhoto(const Scratch& scratch, const std::string& name,
               const std::vector<std::string>& args);

// Makes a red PNG of width x height pixels with libvips, which writes
// sizes that ImageMagick's policy refuses.
void MakePng(const Scratch& scratch, const std::string& name, int width, int height);

struct Rgb {
  int r;
  int g;
  int b;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// A picture as the game reads it.
struct Picture {
  int outcome = -1;                // PICTURE_PARSE's result
  std::string magic;               // the first two bytes of the file
  std::vector<unsigned char> rgb;  // 425 rows of 520 RGB pixels, top row first
  Rgb At(int x, int y) const;
};
Picture LoadPicture(const std::string& path);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// A JPEG file's bytes with an EXIF block that gives the orientation
// (1 to 8) put right after the start marker.
std::string WithOrientation(const std::string& jpeg, int orientation);

#endif
