// Removes a folder with everything in it, also entries that a test made
// read-only; shared by the in-process and the end-to-end tests.
#ifndef TILORA_TESTS_SUPPORT_REMOVE_TREE_H
#define TILORA_TESTS_SUPPORT_REMOVE_TREE_H

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

inline void RemoveTree(const std::string& path) {
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string child = path + "/" + name;
      struct stat st;
      if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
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

#endif
