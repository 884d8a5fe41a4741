// SPDX-License-Identifier: MIT
#include "savegame/durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Temporary files are made in the folder of the file they replace, so that
// a rename can put them in place. Their names are the prefix and six
// letters or digits, as mkstemp fills in the template.
constexpr char kTempTemplate[] = ".tilora-save-XXXXXX";
constexpr size_t kTempPrefixLength = sizeof kTempTemplate - 1 - 6;

// A temporary file: its name (empty when there is none, or when a rename
// has put it in place) and a descriptor that holds an exclusive flock on it
// while the write runs, so that another writer in the same folder does not
// take it for one left over by an interrupted write.
struct TempFile {
  std::string name;
  int lock = -1;
};

// Ends a temporary file: removes it when it still has its name, and lets
// go of its lock.
void dropTemp(TempFile* temp) {
  if (!temp->name.empty()) unlink(temp->name.c_str());
  temp->name.clear();
  if (temp->lock >= 0) close(temp->lock);
  temp->lock = -1;
}

// The folder part of path, with its slash ("" for a name alone).
std::string folderOf(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash == nullptr ? std::string() : std::string(path, slash + 1);
}

// Creates a new, empty temporary file in folder, locked. Returns its
// descriptor, or -1 (errno set) with no file left behind.
int createTemp(const std::string& folder, TempFile* temp) {
  temp->name = folder + kTempTemplate;
  const int fd = mkostemp(&temp->name[0], O_CLOEXEC);
  if (fd < 0) {
    temp->name.clear();
    return -1;
  }
  temp->lock = fd;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    dropTemp(temp);
    errno = error;
    return -1;
  }
  return fd;
}

// Writes one complete temporary file beside file.path: creates it under a
// unique name, writes its content, closes the stream and flushes the file
// to disk, checking every step. Returns 0 with the file kept, or 1 after
// removing whatever was created, with the failed step in *failure.
int writeTemp(const DurableFile& file, TempFile* temp, DurableFailure* failure) {
  const int fd = createTemp(folderOf(file.path), temp);
  if (fd < 0) {
    *failure = DurableFailure{DurableFailure::kCreate, errno};
    return 1;
  }
  // mkstemp makes the file private; give it the mode a newly created file
  // would have. The stream writes through a second descriptor, so that
  // closing it keeps the lock, and the lock's descriptor flushes the file.
  const mode_t mask = umask(0);
  umask(mask);
  const int out = fchmod(fd, 0666 & ~mask) == 0 ? dup(fd) : -1;
  FILE* stream = out >= 0 ? fdopen(out, "wb") : nullptr;
  if (stream == nullptr) {
    *failure = DurableFailure{DurableFailure::kCreate, errno};
    if (out >= 0) close(out);
    dropTemp(temp);
    return 1;
  }
  errno = 0;
  int failed = file.write(stream, file.content) != 0 || ferror(stream) ? 1 : 0;
  int error = failed != 0 ? (errno != 0 ? errno : EIO) : 0;
  if (fclose(stream) != 0 && failed == 0) {
    failed = 1;
    error = errno;
  }
  if (failed == 0 && fsync(fd) != 0) {
    failed = 1;
    error = errno;
  }
  if (failed != 0) {
    *failure = DurableFailure{DurableFailure::kWrite, error};
    dropTemp(temp);
  }
  return failed;
}

// Moves temp to path unless something is there, also something that
// appeared since it was checked. Where the file system cannot rename
// without replacing, a hard link does the same.
int renameNoReplace(const char* temp, const char* path) {
  if (renameat2(AT_FDCWD, temp, AT_FDCWD, path, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(temp, path) != 0) return -1;
  unlink(temp);
  return 0;
}

// Whether name is one given to the temporary files.
bool isTempName(const char* name) {
  if (strncmp(name, kTempTemplate, kTempPrefixLength) != 0) return false;
  const char* tail = name + kTempPrefixLength;
  size_t length = 0;
  for (; tail[length] != '\0'; ++length) {
    const char c = tail[length];
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return length == sizeof kTempTemplate - 1 - kTempPrefixLength;
}

// Removes the temporary files that interrupted writes left in folder ("" for
// the working directory, else ending in a slash): regular files with such a
// name whose lock no running write holds.
void removeStaleTemps(const std::string& folder) {
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    if (!isTempName(entry->d_name)) continue;
    const std::string path = folder + entry->d_name;
    const int fd = DURABLE_OPEN_REGULAR(path.c_str(), DurableLinks::kRefuse);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
    close(fd);
  }
  closedir(listing);
}

// Keeps what stands at path, if anything, under a temporary name as a
// second hard link, so that it can be put back. Returns 0 (*kept tells
// whether there was anything), or 1 when it cannot be kept; a folder there
// cannot be replaced, so it counts as a failure too.
int keepOld(const char* path, TempFile* old, bool* kept) {
  *kept = false;
  struct stat st;
  if (lstat(path, &st) != 0) return errno == ENOENT ? 0 : 1;
  if (S_ISDIR(st.st_mode)) return 1;
  // The unique name is taken by creating an empty file, which the link
  // then needs in its place.
  if (createTemp(folderOf(path), old) < 0) return 1;
  if (unlink(old->name.c_str()) != 0) {
    dropTemp(old);
    return 1;
  }
  if (linkat(AT_FDCWD, path, AT_FDCWD, old->name.c_str(), 0) != 0) {
    old->name.clear();
    dropTemp(old);
    return 1;
  }
  // The lock moves to the file kept (a symbolic link cannot be locked).
  const int lock = DURABLE_OPEN_REGULAR(old->name.c_str(), DurableLinks::kRefuse);
  if (lock >= 0) flock(lock, LOCK_EX | LOCK_NB);
  close(old->lock);
  old->lock = lock;
  *kept = true;
  return 0;
}

}  // namespace

int DURABLE_OPEN_REGULAR(const char* path, DurableLinks links) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // The kind of file is looked at before it is opened, so that a FIFO or a
  // device is never opened at all; O_NONBLOCK keeps the open from waiting
  // should one have taken the name since.
  const bool follow = links == DurableLinks::kFollow;
  struct stat named;
  if ((follow ? stat(path, &named) : lstat(path, &named)) != 0) return -1;
  if (!S_ISREG(named.st_mode)) {
    errno = S_ISDIR(named.st_mode) ? EISDIR : S_ISLNK(named.st_mode) ? ELOOP : EINVAL;
    return -1;
  }
  const int fd =
      open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
  if (fd < 0) return -1;
  struct stat opened;
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev ||
      opened.st_ino != named.st_ino) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

int DURABLE_WRITE(const DurableFile& file, DurableExisting existing, DurableFailure* failure) {
  DurableFailure failed;
  TempFile temp;
  if (writeTemp(file, &temp, &failed) == 0) {
    const int placed = existing == DurableExisting::kReplace
                           ? rename(temp.name.c_str(), file.path)
                           : renameNoReplace(temp.name.c_str(), file.path);
    if (placed == 0) {
      temp.name.clear();
    } else {
      failed = DurableFailure{DurableFailure::kPlace, errno};
    }
  }
  dropTemp(&temp);
  if (failure != nullptr) *failure = failed;
  return failed.step == DurableFailure::kNone ? 0 : 1;
}

void DURABLE_REMOVE_STALE(const char* folder) {
  std::string named = folder;
  if (!named.empty() && named.back() != '/') named += '/';
  removeStaleTemps(named);
}

int DURABLE_REPLACE_BOTH(const DurableFile& first, const DurableFile* second) {
  removeStaleTemps(std::string());
  TempFile firstTemp;
  TempFile secondTemp;
  TempFile old;
  DurableFailure ignored;
  bool kept = false;
  int failed = writeTemp(first, &firstTemp, &ignored);
  if (failed == 0 && second != nullptr) failed = writeTemp(*second, &secondTemp, &ignored);
  if (failed == 0) failed = keepOld(first.path, &old, &kept);
  if (failed == 0) {
    failed = rename(firstTemp.name.c_str(), first.path) != 0 ? 1 : 0;
    if (failed == 0) firstTemp.name.clear();
  }
  if (failed == 0 && second != nullptr) {
    failed = rename(secondTemp.name.c_str(), second->path) != 0 ? 1 : 0;
    if (failed == 0) {
      secondTemp.name.clear();
    } else if (!kept) {
      unlink(first.path);  // there was none before
    } else if (rename(old.name.c_str(), first.path) == 0) {
      old.name.clear();  // the old one is back
    }
  }
  dropTemp(&firstTemp);
  dropTemp(&secondTemp);
  dropTemp(&old);
  return failed;
}

bool DURABLE_MAKE_FOLDER(const char* folder) {
  const std::string path = folder;
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at == path.size() || path[at] == '/') {
      const std::string part = path.substr(0, at);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DURABLE_READ_SMALL(const char* path, DurableLinks links, size_t most, std::string* content) {
  content->clear();
  const int fd = DURABLE_OPEN_REGULAR(path, links);
  if (fd < 0) return false;
  content->resize(most + 1);
  size_t length = 0;
  while (length < content->size()) {
    const ssize_t got = read(fd, &(*content)[length], content->size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      content->clear();
      return false;
    }
    if (got == 0) break;
    length += static_cast<size_t>(got);
  }
  close(fd);
  content->resize(length);
  return true;
}
