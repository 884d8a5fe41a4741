// SPDX-License-Identifier: MIT
// Scratch folders for the tests: a fresh folder under $TMPDIR (or /tmp),
// removed with everything in it, also entries that a test made read-only.
// Shared by the in-process and the end-to-end tests.
#ifndef TILORA_TESTS_SUPPORT_SCRATCH_H
#define TILORA_TESTS_SUPPORT_SCRATCH_H

#include <map>
#include <string>
#include <vector>

// Removes a folder with everything in it.
void RemoveTree(const std::string& path);

// Names of the entries of a folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& path);

// Everything under a folder, by name: a regular file's content, and for
// anything else "<folder>" (its entries follow as "folder/name"), "<link>"
// or "<other>". Only regular files are read, so a FIFO never keeps it
// waiting.
std::map<std::string, std::string> FolderContents(const std::string& path);

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "tilora-test");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Empty when the folder could not be made.
  const std::string& path() const { return path_; }
  // Names of the entries in the folder, sorted, without "." and "..".
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

// A scratch folder that is the working directory while it lives.
class ScratchDir {
 public:
  // Throws std::runtime_error when the folder cannot be made or entered.
  explicit ScratchDir(const std::string& prefix = "tilora-test");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return folder_.path(); }

 private:
  std::string previous_;
  ScratchFolder folder_;
};

#endif
