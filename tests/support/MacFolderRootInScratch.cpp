// Linked into every test program that makes the instrument: the folder manager's root (where the
// shared user-data folder and so the preset library lie) is a scratch folder of the program's
// own, so that no test writes outside it.
#include <MacStandIn/SystemQueries.h>
#include <gtest/gtest.h>

#include <memory>

#include "MacFolderRoot.h"
#include "ScratchFolder.h"

namespace test_support {

namespace {

class MacFolderRootEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    mRoot = std::make_unique<ScratchFolder>();
    MacStandIn_SetFolderRoot(mRoot->Path().c_str());
  }
  void TearDown() override { mRoot.reset(); }
  const std::string& Root() const { return mRoot->Path(); }

 private:
  std::unique_ptr<ScratchFolder> mRoot;
};

MacFolderRootEnvironment* const gEnvironment = static_cast<MacFolderRootEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new MacFolderRootEnvironment));

}  // namespace

std::string MacFolderRoot() { return gEnvironment->Root(); }

}  // namespace test_support
