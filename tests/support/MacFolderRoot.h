// The scratch folder that stands for the file system's root in folder lookups while the tests of
// this program run (set before the first test, removed after the last).
#pragma once

#include <string>

namespace test_support {

std::string MacFolderRoot();

}  // namespace test_support
