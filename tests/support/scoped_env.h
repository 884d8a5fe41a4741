// SPDX-License-Identifier: MIT
// An environment variable set (or unset) for the length of a scope.
#ifndef TILORA_TESTS_SUPPORT_SCOPED_ENV_H
#define TILORA_TESTS_SUPPORT_SCOPED_ENV_H

#include <cstdlib>
#include <string>

// Sets an environment variable (unset for nullptr) until the end of scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

#endif
