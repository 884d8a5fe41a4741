// SPDX-License-Identifier: MIT
#include "support/scratch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Creates, lists and deletes the folders that tests work in. ScratchFolder owns a folder and
// deletes its tree on destruction; ScratchDir holds one and also makes it the working directory.
// Deletion goes depth first, since rmdir takes only empty folders, and ignores failures along the
// way.
void RemoveTree(const std::string& path) {
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string child = path + "/" + name;
      struct stat st;
      // lstat does not follow links, so a link to a folder is unlinked and its target left alone.
      if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        // Listing and emptying a folder needs the owner's permissions on it.
        chmod(child.c_str(), 0700);
        RemoveTree(child);
      } else {
        unlink(child.c_str());
      }
    }
    closedir(dir);
  }
  rmdir(path.c_str());
}

ScratchFolder::ScratchFolder(const std::string& prefix) {
  const char* tmp = getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) != nullptr) path_ = buf.data();
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  // RemoveTree restores permissions only on subfolders, so the top one is done here.
  chmod(path_.c_str(), 0700);
  RemoveTree(path_);
}

std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> FolderContents(const std::string& path) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : FolderEntries(path)) {
    const std::string child = path + "/" + name;
    struct stat st;
    if (lstat(child.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      std::ifstream in(child, std::ios::binary);
      contents[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (S_ISDIR(st.st_mode)) {
      contents[name] = "<folder>";
      // Nested names gain one prefix per level: "c" in "b" in "a" ends up as "a/b/c".
      for (const auto& [inside, content] : FolderContents(child)) {
        contents[name + "/" + inside] = content;
      }
    } else {
      contents[name] = S_ISLNK(st.st_mode) ? "<link>" : "<other>";
    }
  }
  return contents;
}

std::vector<std::string> ScratchFolder::Entries() const { return FolderEntries(path_); }

namespace {

std::string CurrentDirectory() {
  char cwd[4096];
  return getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
}

}  // namespace

ScratchDir::ScratchDir(const std::string& prefix) : previous_(CurrentDirectory()), folder_(prefix) {
  if (folder_.path().empty()) throw std::runtime_error("mkdtemp failed");
  // Throwing here still removes the folder, because folder_ is already constructed.
  if (chdir(folder_.path().c_str()) != 0) throw std::runtime_error("chdir failed");
}

ScratchDir::~ScratchDir() {
  // This body runs before folder_ is destroyed, so the process has left the folder when it is
  // removed.
  if (!previous_.empty() && chdir(previous_.c_str()) != 0) {
    perror("chdir");
  }
}
