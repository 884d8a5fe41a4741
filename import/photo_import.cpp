// SPDX-License-Identifier: MIT
// Photos to pictures with libvips: see photo_import.h.
#include "photo_import.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vips/vips8>

#include "picture/picture_file.h"
#include "picture_name.h"
#include "savegame/durable_file.h"

namespace {

constexpr double kBackground = 255.0;  // transparency is flattened onto white

std::string FIRST_LINE(const char* text) {
  std::string line = text ? text : "";
  const size_t end = line.find('\n');
  if (end != std::string::npos) line.erase(end);
  return line.empty() ? std::string("libvips gave no reason") : line;
}

// libvips takes "name[options]" for options of the loader; a file whose
// name ends in "]" is opened as a source, which reads the name as it is.
bool READS_AS_SOURCE(const std::string& photo) { return !photo.empty() && photo.back() == ']'; }

vips::VImage THUMBNAIL(const std::string& photo, vips::VOption* options) {
  if (READS_AS_SOURCE(photo)) {
    return vips::VImage::thumbnail_source(vips::VSource::new_from_file(photo.c_str()), kImportWidth,
                                          options);
  }
  return vips::VImage::thumbnail(photo.c_str(), kImportWidth, options);
}

// The photo opened; libvips reads only its header until the pixels are
// asked for.
vips::VImage OPEN(const std::string& photo) {
  vips::VOption* options = vips::VImage::option()->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
  if (READS_AS_SOURCE(photo)) {
    return vips::VImage::new_from_source(vips::VSource::new_from_file(photo.c_str()), "", options);
  }
  return vips::VImage::new_from_file(photo.c_str(), options);
}

// A photo smaller than the picture, upright: the part of the picture's
// shape that the crop mode keeps, cut out first and then enlarged to the
// picture's size, so that no step holds more than the picture.
vips::VImage CROP_THEN_ENLARGE(vips::VImage image, CropMode crop) {
  image = image.autorot();
  const double width = image.width();
  const double height = image.height();
  int cropWidth = image.width();
  int cropHeight = image.height();
  if (width * kImportHeight > height * kImportWidth) {
    cropWidth = std::max(1, static_cast<int>(std::lround(height * kImportWidth / kImportHeight)));
  } else {
    cropHeight = std::max(1, static_cast<int>(std::lround(width * kImportHeight / kImportWidth)));
  }
  if (cropWidth != image.width() || cropHeight != image.height()) {
    image =
        image.smartcrop(cropWidth, cropHeight,
                        vips::VImage::option()->set(
                            "interesting", crop == CropMode::CENTRE ? VIPS_INTERESTING_CENTRE
                                                                    : VIPS_INTERESTING_ATTENTION));
  }
  return image.resize(
      static_cast<double>(kImportWidth) / cropWidth,
      vips::VImage::option()->set("vscale", static_cast<double>(kImportHeight) / cropHeight));
}

bool SAME_OR_NEWER(const struct stat& a, const struct stat& b) {
  if (a.st_mtim.tv_sec != b.st_mtim.tv_sec) return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
  return a.st_mtim.tv_nsec >= b.st_mtim.tv_nsec;
}

// The picture's file content, for the durable writer.
int writeSamples(FILE* file, const void* samples) {
  const PictureSamples* picture = static_cast<const PictureSamples*>(samples);
  return PICTURE_WRITE(file, picture->grey, picture->bytes.data());
}

}  // namespace

bool RENDER_PICTURE(const std::string& photo, const ImportOptions& options, PictureSamples* samples,
                    std::string* reason) {
  const int bands = options.grey ? 1 : 3;
  try {
    // The header alone tells the photo's size, before any pixel is read.
    vips::VImage image = OPEN(photo);
    const int shorter = std::min(image.width(), image.height());
    const int longer = std::max(image.width(), image.height());
    if (static_cast<long long>(shorter) * kImportAspectMax < longer) {
      *reason = "is " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                " pixels, narrower than 1:" + std::to_string(kImportAspectMax) +
                ": too narrow to make a picture of";
      return false;
    }
    // EXIF orientations 5 to 8 turn the photo a quarter.
    const bool turned =
        image.get_typeof(VIPS_META_ORIENTATION) != 0 && image.get_int(VIPS_META_ORIENTATION) >= 5;
    const int uprightWidth = turned ? image.height() : image.width();
    const int uprightHeight = turned ? image.width() : image.height();
    if (uprightWidth >= kImportWidth && uprightHeight >= kImportHeight) {
      // Large enough: shrunk while it is read, then cropped.
      image = THUMBNAIL(
          photo, vips::VImage::option()
                     ->set("height", kImportHeight)
                     ->set("size", VIPS_SIZE_BOTH)
                     ->set("crop", options.crop == CropMode::CENTRE ? VIPS_INTERESTING_CENTRE
                                                                    : VIPS_INTERESTING_ATTENTION)
                     ->set("fail_on", VIPS_FAIL_ON_TRUNCATED));
    } else {
      image = CROP_THEN_ENLARGE(image, options.crop);
    }
    // The thumbnail is upright and in sRGB (or grey) already, through the
    // photo's ICC profile where it has one; this makes it 8 bits a sample.
    image = image.colourspace(options.grey ? VIPS_INTERPRETATION_B_W : VIPS_INTERPRETATION_sRGB);
    if (image.has_alpha()) {
      image = image.flatten(
          vips::VImage::option()->set("background", std::vector<double>(bands, kBackground)));
    }
    if (image.bands() > bands)
      image = image.extract_band(0, vips::VImage::option()->set("n", bands));
    image = image.cast(VIPS_FORMAT_UCHAR);
    if (image.width() != kImportWidth || image.height() != kImportHeight) {
      image = image.gravity(VIPS_COMPASS_DIRECTION_CENTRE, kImportWidth, kImportHeight,
                            vips::VImage::option()->set("extend", VIPS_EXTEND_COPY));
    }
    if (image.bands() != bands) {
      *reason = "libvips made " + std::to_string(image.bands()) + " bands of it";
      return false;
    }
    size_t size = 0;
    void* memory = image.write_to_memory(&size);
    const unsigned char* bytes = static_cast<const unsigned char*>(memory);
    samples->grey = options.grey;
    samples->bytes.assign(bytes, bytes + size);
    g_free(memory);
  } catch (const vips::VError& error) {
    *reason = "cannot be read: " + FIRST_LINE(error.what());
    vips_error_clear();
    return false;
  }
  const size_t expected = static_cast<size_t>(kImportWidth) * kImportHeight * bands;
  if (samples->bytes.size() != expected) {
    *reason = "libvips made " + std::to_string(samples->bytes.size()) + " bytes of it";
    return false;
  }
  return true;
}

bool WRITE_PICTURE(const std::string& path, const PictureSamples& samples, bool replace,
                   std::string* reason) {
  const size_t expected =
      static_cast<size_t>(kImportWidth) * kImportHeight * (samples.grey ? 1 : 3);
  if (samples.bytes.size() != expected) {
    *reason = "cannot write " + path + ": " + std::to_string(samples.bytes.size()) +
              " bytes of samples instead of " + std::to_string(expected);
    return false;
  }
  DurableFailure failure;
  const DurableFile file{path.c_str(), writeSamples, &samples};
  if (DURABLE_WRITE(file, replace ? DurableExisting::kReplace : DurableExisting::kKeep, &failure) ==
      0) {
    return true;
  }
  const std::string error = std::strerror(failure.error);
  switch (failure.step) {
    case DurableFailure::kCreate: {
      const size_t slash = path.rfind('/');
      const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
      *reason = "cannot write into " + folder + ": " + error;
      break;
    }
    case DurableFailure::kPlace:
      *reason = failure.error == EEXIST ? path + " exists already (--force replaces it)"
                                        : "cannot rename into " + path + ": " + error;
      break;
    default:
      *reason = "cannot write " + path + ": " + error;
      break;
  }
  return false;
}

namespace {

// What stands at a picture's path, in words, for a photo whose picture
// would go there; empty when nothing does.
std::string WHAT_STANDS_AT(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return std::string();
  if (S_ISLNK(st.st_mode)) {
    char target[PATH_MAX];
    const ssize_t size = readlink(path.c_str(), target, sizeof target - 1);
    std::string to = size > 0 ? std::string(target, static_cast<size_t>(size)) : "?";
    struct stat followed;
    const bool leads = stat(path.c_str(), &followed) == 0;
    return path + " is a symbolic link to " + to + (leads ? "" : ", which does not exist") +
           " (--force replaces the link)";
  }
  if (S_ISDIR(st.st_mode)) return path + " is a folder";
  return path + " exists already (--force replaces it)";
}

// The key under which the record knows photo: its name when it lies in
// the run's folder, else its whole path with no link in the folders.
std::string RECORD_KEY(const ImportRun& run, const std::string& photo) {
  std::string base = photo;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const size_t slash = base.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : base.substr(0, slash + 1);
  if (slash != std::string::npos) base.erase(0, slash + 1);
  char* real = realpath(dir.c_str(), nullptr);
  if (real == nullptr) return photo;
  const std::string realDir = real;
  std::free(real);
  if (!run.realFolder.empty() && realDir == run.realFolder) return base;
  return realDir + (realDir == "/" ? "" : "/") + base;
}

// The entry's picture is still the one the importer made: the same file,
// unchanged.
bool STILL_MADE(const ImportRun& run, const ImportEntry& entry) {
  if (entry.state != ImportState::MADE) return false;
  struct stat st;
  return lstat((run.folder + entry.picture).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         STAMP_OF(st) == entry.pictureStamp;
}

// A picture made before the record was kept: a regular file of the
// photo's name, today's or an earlier importer's, at least as new as the
// photo.
bool FOUND_BEFORE(const ImportRun& run, const std::string& photo, const struct stat& photoStat) {
  for (const std::string& name : {PICTURE_NAME(photo), PICTURE_NAME_BEFORE(photo)}) {
    struct stat st;
    if (lstat((run.folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        SAME_OR_NEWER(st, photoStat)) {
      return true;
    }
  }
  return false;
}

void RECORD_PUT(ImportRun* run, const ImportEntry& entry) {
  if (ImportEntry* same = RECORD_FIND(&run->record, entry.photo)) {
    *same = entry;
  } else {
    run->record.push_back(entry);
  }
}

// Writes the run's record when the run keeps one; a record that cannot
// be written makes the photo's import fail.
bool RECORD_KEEP(ImportRun* run, const ImportEntry& entry, std::string* reason) {
  if (!run->recordKept) return true;
  RECORD_PUT(run, entry);
  return RECORD_SAVE(run->folder, run->record, reason);
}

// Whether the run can keep its record: written as it stands, once, before
// the run makes anything. A picture made without its entry (the record a
// folder, a read-only folder, a full disk) would be taken as the player's
// at the next run and the photo imported again beside it.
bool RECORD_WRITABLE(ImportRun* run, std::string* reason) {
  if (!run->recordKept) return true;
  if (!run->recordTried) {
    run->recordTried = true;
    run->recordWritable = RECORD_SAVE(run->folder, run->record, &run->recordProblem);
  }
  if (!run->recordWritable) *reason = run->recordProblem;
  return run->recordWritable;
}

}  // namespace

void IMPORT_BEGIN(ImportRun* run, const std::string& folder, const ImportOptions& options) {
  run->folder = folder;
  run->options = options;
  char* real = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  run->realFolder = real ? real : "";
  std::free(real);
  struct stat st;
  run->recordFound = lstat((folder + kImportRecordName).c_str(), &st) == 0;
  run->recordKept = run->recordFound || options.update;
  run->record = RECORD_LOAD(folder);
  run->claimed.clear();
  run->recordTried = false;
  run->recordWritable = false;
  run->recordProblem.clear();
}

ImportOutcome IMPORT_PHOTO(ImportRun* run, const std::string& photo, std::string* picture,
                           std::string* reason) {
  const ImportOptions& options = run->options;
  picture->clear();
  // stat, not open: a FIFO or a device is never opened, so nothing waits
  // for a writer or reads without end.
  struct stat photoStat;
  if (stat(photo.c_str(), &photoStat) != 0) {
    *reason = std::strerror(errno);
    return ImportOutcome::FAILED;
  }
  if (S_ISDIR(photoStat.st_mode)) {
    *reason = "is a folder, not a photo";
    return ImportOutcome::FAILED;
  }
  if (!S_ISREG(photoStat.st_mode)) {
    *reason = S_ISFIFO(photoStat.st_mode)   ? "is a FIFO, not a photo file"
              : S_ISCHR(photoStat.st_mode)  ? "is a device, not a photo file"
              : S_ISBLK(photoStat.st_mode)  ? "is a device, not a photo file"
              : S_ISSOCK(photoStat.st_mode) ? "is a socket, not a photo file"
                                            : "is not a regular file";
    return ImportOutcome::FAILED;
  }

  ImportEntry entry;
  entry.photo = RECORD_KEY(*run, photo);
  entry.photoStamp = STAMP_OF(photoStat);
  const ImportEntry* known = RECORD_FIND(run->record, entry.photo);
  const bool unchanged = known != nullptr && known->photoStamp == entry.photoStamp;
  const bool ownPicture =
      known != nullptr && STILL_MADE(*run, *known) && run->claimed.count(known->picture) == 0;

  if (options.update && !options.force) {
    if (unchanged && (ownPicture || known->state != ImportState::MADE)) {
      if (ownPicture) {
        run->claimed.insert(known->picture);
        *picture = run->folder + known->picture;
      }
      return ImportOutcome::UP_TO_DATE;
    }
  }
  if (!RECORD_WRITABLE(run, reason)) return ImportOutcome::SKIPPED;
  if (options.update && !options.force && known == nullptr && !run->recordFound &&
      FOUND_BEFORE(*run, photo, photoStat)) {
    entry.state = ImportState::FOUND;
    if (!RECORD_KEEP(run, entry, reason)) return ImportOutcome::FAILED;
    return ImportOutcome::UP_TO_DATE;
  }

  // Its own picture keeps its name; any other photo gets its name, or a
  // numbered one, that no other photo's picture has. --update takes only
  // a name that no file holds.
  std::string name;
  if (ownPicture) {
    name = known->picture;
  } else {
    name = PICTURE_NAME_FREE(PICTURE_NAME(photo), [&](const std::string& candidate) {
      if (run->claimed.count(candidate) != 0) return true;
      for (const ImportEntry& other : run->record) {
        if (other.photo != entry.photo && other.picture == candidate && STILL_MADE(*run, other)) {
          return true;
        }
      }
      struct stat st;
      return options.update && !options.force && lstat((run->folder + candidate).c_str(), &st) == 0;
    });
    if (name.empty()) {
      *reason = "no free name for its picture in " + (run->folder.empty() ? "." : run->folder);
      return ImportOutcome::FAILED;
    }
  }
  run->claimed.insert(name);
  *picture = run->folder + name;

  struct stat pictureStat;
  const bool exists = lstat(picture->c_str(), &pictureStat) == 0;
  struct stat followed;
  if (exists && stat(picture->c_str(), &followed) == 0 && followed.st_dev == photoStat.st_dev &&
      followed.st_ino == photoStat.st_ino) {
    *reason = "its picture would be the photo itself (name another folder with -o)";
    return ImportOutcome::FAILED;
  }
  if (exists && !options.force && !ownPicture) {
    *reason = WHAT_STANDS_AT(*picture);
    return ImportOutcome::FAILED;
  }
  if (exists && !options.force && !options.update) {
    *reason = *picture + " exists already (--force replaces it)";
    return ImportOutcome::FAILED;
  }

  PictureSamples samples;
  if (!RENDER_PICTURE(photo, options, &samples, reason)) {
    if (options.update) {
      entry.state = ImportState::FAILED;
      std::string recordReason;
      RECORD_KEEP(run, entry, &recordReason);
    }
    return ImportOutcome::FAILED;
  }
  if (!WRITE_PICTURE(*picture, samples, exists, reason)) return ImportOutcome::FAILED;
  struct stat written;
  if (lstat(picture->c_str(), &written) != 0) {
    *reason = "cannot find " + *picture + " after writing it: " + std::strerror(errno);
    return ImportOutcome::FAILED;
  }
  entry.state = ImportState::MADE;
  entry.picture = name;
  entry.pictureStamp = STAMP_OF(written);
  if (!RECORD_KEEP(run, entry, reason)) {
    // A new picture the record does not know would be the player's at the
    // next run, and the photo imported again beside it.
    if (!exists) unlink(picture->c_str());
    return ImportOutcome::FAILED;
  }
  return ImportOutcome::WRITTEN;
}
