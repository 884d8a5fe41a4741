// SPDX-License-Identifier: MIT
// Photos to pictures with libvips: see photo_import.h.
#include "photo_import.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vips/vips8>

#include "picture/picture_file.h"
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
vips::VImage THUMBNAIL(const std::string& photo, vips::VOption* options) {
  if (!photo.empty() && photo.back() == ']') {
    return vips::VImage::thumbnail_source(vips::VSource::new_from_file(photo.c_str()), kImportWidth,
                                          options);
  }
  return vips::VImage::thumbnail(photo.c_str(), kImportWidth, options);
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
    vips::VImage image = THUMBNAIL(
        photo, vips::VImage::option()
                   ->set("height", kImportHeight)
                   ->set("size", VIPS_SIZE_BOTH)
                   ->set("crop", options.crop == CropMode::CENTRE ? VIPS_INTERESTING_CENTRE
                                                                  : VIPS_INTERESTING_ATTENTION)
                   ->set("fail_on", VIPS_FAIL_ON_TRUNCATED));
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

ImportOutcome IMPORT_PHOTO(const std::string& photo, const std::string& path,
                           const ImportOptions& options, std::string* reason) {
  struct stat photoStat;
  if (stat(photo.c_str(), &photoStat) != 0) {
    *reason = std::strerror(errno);
    return ImportOutcome::FAILED;
  }
  if (S_ISDIR(photoStat.st_mode)) {
    *reason = "is a folder, not a photo";
    return ImportOutcome::FAILED;
  }
  struct stat pictureStat;
  const bool exists = stat(path.c_str(), &pictureStat) == 0;
  if (exists && pictureStat.st_dev == photoStat.st_dev && pictureStat.st_ino == photoStat.st_ino) {
    *reason = "its picture would be the photo itself (name another folder with -o)";
    return ImportOutcome::FAILED;
  }
  if (exists && !options.force) {
    if (!options.update) {
      *reason = path + " exists already (--force replaces it)";
      return ImportOutcome::FAILED;
    }
    if (SAME_OR_NEWER(pictureStat, photoStat)) return ImportOutcome::UP_TO_DATE;
  }
  PictureSamples samples;
  if (!RENDER_PICTURE(photo, options, &samples, reason)) return ImportOutcome::FAILED;
  if (!WRITE_PICTURE(path, samples, exists, reason)) return ImportOutcome::FAILED;
  return ImportOutcome::WRITTEN;
}
