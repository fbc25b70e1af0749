// A locale with a decimal comma made for the test that holds it (the system may have none
// installed) and set for LC_NUMERIC while the object lives; back to "C" afterwards. Needs
// localedef (Debian's locales package); `made` says whether it is in force.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include "ScratchFolder.h"

namespace test_support {

class CommaLocale {
 public:
  CommaLocale() {
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + mFolder.Path() + "/de_DE.UTF-8' >/dev/null 2>&1";
    made = std::system(command.c_str()) == 0;
    setenv("LOCPATH", mFolder.Path().c_str(), 1);
    made = made && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool made = false;

 private:
  ScratchFolder mFolder;
};

}  // namespace test_support
