// SPDX-License-Identifier: MIT
// Support for the importer's tests: see import_support.h.
#include "import_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vips/vips8>

#include "picture/picture_file.h"

// Runs programs as child processes in a scratch folder, and makes the photos and reads the
// pictures that tests compare. MakePhoto and RunImport both go through Run, which waits for its
// child and returns exit status, output, time and peak memory in a ProgramResult. Run writes into
// the logs folder that Scratch creates, so a Scratch must exist first. Runs in one scratch folder
// must follow one another, since each truncates the same two output files.
extern char** environ;

Scratch::Scratch() : root_("tilora-import-test") {
  if (root_.path().empty()) {
    // ADD_FAILURE, because the ASSERT macros return from the function and so do not compile in a
    // constructor.
    ADD_FAILURE() << "mkdtemp failed: " << std::strerror(errno);
    return;
  }
  // Run finds logs by replacing the last part of cwd, so the two folders must stay siblings. Kept
  // outside work, the output files never show up in Names.
  work_ = root_.path() + "/work";
  mkdir(work_.c_str(), 0755);
  mkdir((root_.path() + "/logs").c_str(), 0755);
}

std::vector<std::string> Scratch::Names() const { return FolderEntries(work_); }

ProgramResult Run(const std::vector<std::string>& argv, const std::string& cwd,
                  const std::vector<std::string>& env) {
  ProgramResult result;
  // Output goes to files in the logs folder beside cwd, read back after
  // the program ended: no pipe can fill up and block it.
  const std::string logs = cwd.substr(0, cwd.rfind('/')) + "/logs";
  const std::string outPath = logs + "/out";
  const std::string errPath = logs + "/err";

  std::vector<std::string> entries = env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // Comparing with the "=" included keeps a mere prefix from matching: an inherited PATH is
    // dropped for "PATH=/x" but not for "PATHS=/x".
    const bool overridden = std::any_of(env.begin(), env.end(), [&](const std::string& x) {
      return x.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (!overridden) entries.push_back(entry);
  }
  std::vector<char*> envp;
  // These pointers lead into the strings of entries, which must not grow or change from here until
  // the exec.
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (std::string& arg : args) argp.push_back(arg.data());
  argp.push_back(nullptr);

  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "fork failed";
    return result;
  }
  if (child == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    // The child leaves by _exit, so it neither flushes stdio buffers copied from the test nor runs
    // its exit handlers. The parent sees 126 for a failed setup and 127 for a failed exec as
    // ordinary exit statuses.
    if (out < 0 || err < 0 || in < 0 || chdir(cwd.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execvpe(argp[0], argp.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const auto limit = started + std::chrono::seconds(kRunLimitSeconds);
  for (;;) {
    // wait4 also fills in the resource usage of this child. With WNOHANG it returns 0 while the
    // child runs, so the loop can check the time limit every 2 ms.
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) {
      ADD_FAILURE() << "wait4 failed";
      return result;
    }
    // After the kill the loop goes on until wait4 has reaped the child; stopped keeps the signal
    // from being sent twice.
    if (!result.stopped && std::chrono::steady_clock::now() > limit) {
      kill(child, SIGKILL);
      result.stopped = true;
    }
    usleep(2000);
  }
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  result.peakKilobytes = usage.ru_maxrss;
  // A program ended by a signal, the time limit's SIGKILL included, gets -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(outPath);
  result.err = ReadBytes(errPath);
  return result;
}

ProgramResult RunImport(const Scratch& scratch, const std::vector<std::string>& args) {
  std::vector<std::string> argv{TILORA_IMPORT_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, scratch.work());
}

void MakePhoto(const Scratch& scratch, const std::string& name,
               const std::vector<std::string>& args) {
  std::vector<std::string> argv{"convert"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(name);
  const ProgramResult made = Run(argv, scratch.work());
  // A failed ASSERT returns from this helper only; the calling test runs on.
  ASSERT_EQ(made.status, 0) << "convert failed making " << name << ": " << made.err;
}

void MakePng(const Scratch& scratch, const std::string& name, int width, int height) {
  // A static, so libvips is started once per process, however many tests make a PNG.
  static const bool started = VIPS_INIT("tilora_import_tests") == 0;
  ASSERT_TRUE(started) << vips_error_buffer();
  try {
    // The black image only lends its size; the three values give the new one three bands.
    const vips::VImage red = vips::VImage::black(width, height).new_from_image({255, 0, 0});
    red.cast(VIPS_FORMAT_UCHAR).pngsave(scratch.Path(name).c_str());
  } catch (const vips::VError& error) {
    FAIL() << "libvips failed making " << name << ": " << error.what();
  }
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb Picture::At(int x, int y) const {
  // Rows are stored one after another, three bytes a pixel: At(260, 212) starts at (212 * 520 +
  // 260) * 3 = 331500. Nothing checks the range of x and y.
  const size_t i = (static_cast<size_t>(y) * kPictureWidth + static_cast<size_t>(x)) * 3;
  return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

Picture LoadPicture(const std::string& path) {
  Picture picture;
  picture.magic = ReadBytes(path).substr(0, 2);
  // Sized before parsing, as the parser fills this buffer. If the file cannot be opened, outcome
  // stays -1 and the pixels stay black.
  picture.rgb.assign(kPictureBytes, 0);
  if (FILE* in = std::fopen(path.c_str(), "rb")) {
    picture.outcome = PICTURE_PARSE(in, picture.rgb.data());
    std::fclose(in);
  }
  return picture;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string WithOrientation(const std::string& jpeg, int orientation) {
  // APP1 "Exif": a big-endian TIFF header and one IFD with one entry,
  // Orientation (tag 0x0112), a SHORT.
  const unsigned char exif[] = {0xFF, 0xE1,
                                0x00, 34,  // APP1, length 34 (with itself)
                                'E',  'x',
                                'i',  'f',
                                0,    0,  // identifier
                                'M',  'M',
                                0x00, 0x2A,
                                0x00, 0x00,
                                0x00, 0x08,  // TIFF header, IFD at 8
                                0x00, 0x01,  // one entry
                                0x01, 0x12,
                                0x00, 0x03,
                                0x00, 0x00,
                                0x00, 0x01,  // Orientation, SHORT, 1 value
                                0x00, static_cast<unsigned char>(orientation),
                                0x00, 0x00,
                                0x00, 0x00,
                                0x00, 0x00};  // no next IFD
  if (jpeg.size() < 2) return jpeg;
  // The first two bytes are the JPEG start marker, which must stay in front.
  return jpeg.substr(0, 2) + std::string(reinterpret_cast<const char*>(exif), sizeof exif) +
         jpeg.substr(2);
}
