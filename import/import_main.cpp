// SPDX-License-Identifier: MIT
// tilora-import: turns photos into pictures the game plays, 520 x 425
// binary Netpbm files named after the photos. See docs/tilora-import.6.
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <vips/vips8>

#include "photo_import.h"

namespace {

constexpr char kProgram[] = "tilora-import";
constexpr size_t kProgressFrom = 4;  // photos from which a terminal shows the bar
constexpr int kBarWidth = 30;

enum ExitStatus { EXIT_ALL_DONE = 0, EXIT_SOME_FAILED = 1, EXIT_USAGE = 2 };

void USAGE(FILE* out) {
  std::fprintf(out,
               "Usage: %s PHOTO... [-o DIR] [--grey] [--crop attention|centre] [--force | "
               "--update]\n"
               "Turns photos (any format libvips reads: JPEG, PNG, WebP, HEIC, TIFF ...) into\n"
               "520 x 425 pictures for Tilora, named after the photos with .ppm.\n"
               "\n"
               "  -o, --output DIR   write the pictures into DIR (default: the current folder)\n"
               "      --grey         write grey pictures (P5) instead of colour (P6)\n"
               "      --crop MODE    keep the part that draws attention (attention, the\n"
               "                     default) or the middle (centre) of a photo whose shape\n"
               "                     differs from the picture's\n"
               "  -f, --force        replace pictures that exist already\n"
               "  -u, --update       import only new and changed photos, to names no file\n"
               "                     holds or over their own earlier pictures\n"
               "  -h, --help         show this help and exit\n"
               "\n"
               "Exit status: 0 when every photo was imported or up to date, 1 when any\n"
               "failed, 2 for a wrong command line.\n",
               kProgram);
}

// The progress bar on standard error while many photos go to a terminal.
struct Progress {
  bool shown = false;
  size_t total = 0;
  size_t done = 0;
};

void PROGRESS_CLEAR(const Progress& progress) {
  if (!progress.shown) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
}

void PROGRESS_DRAW(const Progress& progress) {
  if (!progress.shown) return;
  const int filled = static_cast<int>(progress.done * kBarWidth / progress.total);
  char bar[kBarWidth + 1];
  std::memset(bar, '#', static_cast<size_t>(filled));
  std::memset(bar + filled, '.', static_cast<size_t>(kBarWidth - filled));
  bar[kBarWidth] = '\0';
  std::fprintf(stderr, "\r[%s] %zu/%zu", bar, progress.done, progress.total);
  std::fflush(stderr);
}

// A name or a reason as it is printed: on one line, whatever it holds.
// Control characters are written as C escapes ("\n", "\t", "\x1b") and
// a backslash as two.
std::string ONE_LINE(const std::string& text) {
  std::string line;
  for (const char ch : text) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (ch == '\\') {
      line += "\\\\";
    } else if (ch == '\n') {
      line += "\\n";
    } else if (ch == '\t') {
      line += "\\t";
    } else if (ch == '\r') {
      line += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      line += escaped;
    } else {
      line += ch;
    }
  }
  return line;
}

// libvips reports what it could still read around (a few bad bytes, an
// unknown tag) as warnings on standard error; the importer reports one
// line per photo instead, so they are dropped.
void DROP_WARNING(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

int main(int argc, char** argv) {
  ImportOptions options;
  std::string folder;
  static const option kLongOptions[] = {
      {"output", required_argument, nullptr, 'o'}, {"grey", no_argument, nullptr, 'g'},
      {"gray", no_argument, nullptr, 'g'},         {"crop", required_argument, nullptr, 'c'},
      {"force", no_argument, nullptr, 'f'},        {"update", no_argument, nullptr, 'u'},
      {"help", no_argument, nullptr, 'h'},         {nullptr, 0, nullptr, 0}};
  for (;;) {
    const int choice = getopt_long(argc, argv, "o:fuh", kLongOptions, nullptr);
    if (choice == -1) break;
    switch (choice) {
      case 'o':
        folder = optarg;
        break;
      case 'g':
        options.grey = true;
        break;
      case 'c':
        if (std::strcmp(optarg, "attention") == 0) {
          options.crop = CropMode::ATTENTION;
        } else if (std::strcmp(optarg, "centre") == 0 || std::strcmp(optarg, "center") == 0) {
          options.crop = CropMode::CENTRE;
        } else {
          std::fprintf(stderr, "%s: --crop takes attention or centre, not '%s'\n", kProgram,
                       optarg);
          return EXIT_USAGE;
        }
        break;
      case 'f':
        options.force = true;
        break;
      case 'u':
        options.update = true;
        break;
      case 'h':
        USAGE(stdout);
        return EXIT_ALL_DONE;
      default:
        std::fprintf(stderr, "Try '%s --help'.\n", kProgram);
        return EXIT_USAGE;
    }
  }
  if (optind >= argc) {
    std::fprintf(stderr, "%s: no photo given\nTry '%s --help'.\n", kProgram, kProgram);
    return EXIT_USAGE;
  }
  if (!folder.empty()) {
    struct stat folderStat;
    if (stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) {
      std::fprintf(stderr, "%s: %s: not a folder\n", kProgram, folder.c_str());
      return EXIT_USAGE;
    }
    if (folder.back() != '/') folder += '/';
  }

  if (VIPS_INIT(argv[0]) != 0) {
    std::fprintf(stderr, "%s: libvips did not start: %s\n", kProgram, vips_error_buffer());
    return EXIT_SOME_FAILED;
  }
  g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, DROP_WARNING, nullptr);
  // Every photo is read once: nothing is gained by keeping operations.
  vips_cache_set_max(0);
  // The pipeline runs at the pace of the photo's decoder, which reads the
  // file in order on one thread; more workers add buffers (3 to 4 MB for a
  // 24-megapixel JPEG), not speed. VIPS_CONCURRENCY still overrides this.
  if (std::getenv("VIPS_CONCURRENCY") == nullptr) vips_concurrency_set(1);

  Progress progress;
  progress.total = static_cast<size_t>(argc - optind);
  progress.shown = progress.total >= kProgressFrom && isatty(STDERR_FILENO);
  PROGRESS_DRAW(progress);
  int status = EXIT_ALL_DONE;
  bool skipped = false;  // said once: the record cannot be written
  ImportRun run;
  IMPORT_BEGIN(&run, folder, options);
  for (int i = optind; i < argc; ++i) {
    const std::string photo = argv[i];
    std::string picture;
    std::string reason;
    const ImportOutcome outcome = IMPORT_PHOTO(&run, photo, &picture, &reason);
    PROGRESS_CLEAR(progress);
    if (outcome == ImportOutcome::WRITTEN) {
      std::printf("%s -> %s\n", ONE_LINE(photo).c_str(), ONE_LINE(picture).c_str());
      std::fflush(stdout);
    } else if (outcome == ImportOutcome::FAILED) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, ONE_LINE(photo).c_str(),
                   ONE_LINE(reason).c_str());
      status = EXIT_SOME_FAILED;
    } else if (outcome == ImportOutcome::SKIPPED) {
      if (!skipped) {
        std::fprintf(stderr,
                     "%s: photos not imported, as the record of what was imported "
                     "cannot be kept: %s\n",
                     kProgram, ONE_LINE(reason).c_str());
      }
      skipped = true;
      status = EXIT_SOME_FAILED;
    }
    ++progress.done;
    PROGRESS_DRAW(progress);
  }
  PROGRESS_CLEAR(progress);
  vips_shutdown();
  return status;
}
