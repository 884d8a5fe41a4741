// SPDX-License-Identifier: MIT
// Writing files so that no reader ever finds one half written: the new
// content goes whole into a temporary file beside the file it replaces, is
// flushed to disk, and only then takes the file's name by a rename. No GL,
// no game state: the game's Save, the photo importer and the sample picture
// tool all write through here. Beside it, the one opener that every reader
// of the game's files opens them with.
#ifndef TILORA_SAVEGAME_DURABLE_FILE_H
#define TILORA_SAVEGAME_DURABLE_FILE_H

#include <cstdio>
#include <string>

// One file to write: its path, and the routine that writes its whole
// content to a stream (returning 0, or 1 when a write failed).
struct DurableFile {
  const char* path;
  int (*write)(FILE* file, const void* content);
  const void* content;
};

// What DURABLE_WRITE does with a file that is already at the path.
enum class DurableExisting { kReplace, kKeep };

// Where DURABLE_WRITE failed, and the errno of that step.
struct DurableFailure {
  enum Step { kNone, kCreate, kWrite, kPlace } step = kNone;
  int error = 0;
};

// Writes file whole or not at all. With kKeep an existing file at the
// path is left alone and the write fails with EEXIST, also when the file
// appeared while the content was written. Returns 0, or 1 with nothing
// left behind and, when failure is not null, the failed step.
int DURABLE_WRITE(const DurableFile& file, DurableExisting existing, DurableFailure* failure);

// Replaces first and then second together, both in the working directory:
// both are written whole under temporary names, the file that was at
// first's path is kept aside until second is in place, and it is put back
// when second cannot be. second may be null: then only first is replaced.
// Removes the temporary files that interrupted writes left in the working
// directory first. Returns 0, or 1 with both files as they were.
int DURABLE_REPLACE_BOTH(const DurableFile& first, const DurableFile* second);

// Removes the temporary files that interrupted writes (a program ended in
// the middle of one) left in folder ("" for the working directory): regular
// files named as the writer names its temporary files, whose lock no
// running write holds. Links, folders and other files are left alone.
void DURABLE_REMOVE_STALE(const char* folder);

// Whether DURABLE_OPEN_REGULAR opens the file a symbolic link points to.
enum class DurableLinks { kFollow, kRefuse };

// Opens path for reading when it is a regular file, without ever waiting:
// anything else (a folder, a FIFO, a device, a socket) is refused before it
// is opened, and the file opened is checked to be the very file looked at,
// so a name changed in between is refused too. With kRefuse a symbolic link
// is refused, wherever it points. Returns a descriptor (close-on-exec,
// opened non-blocking), or -1 with errno set: ENOENT when nothing is there,
// EISDIR for a folder, ELOOP for a refused link, EINVAL for any other kind
// of file, or the error of the failed call.
int DURABLE_OPEN_REGULAR(const char* path, DurableLinks links);

// Reads the whole of a small file opened as DURABLE_OPEN_REGULAR opens it,
// at most `most` + 1 bytes (one more than the longest file the reader
// takes, so that a longer one can be told). False, with content empty,
// when the file cannot be opened or read.
bool DURABLE_READ_SMALL(const char* path, DurableLinks links, size_t most, std::string* content);

// Makes folder (an absolute path) and the folders above it that are
// missing, each new one readable by its owner alone. Returns whether folder
// is then a folder.
bool DURABLE_MAKE_FOLDER(const char* folder);

#endif
