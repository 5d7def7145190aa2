// The fonts stay open for the whole run; closing them after the last test
// keeps the leak checker's report about our own code.
#include <gtest/gtest.h>

#include "engine/ui/Font.h"

namespace {
class FontsClosedAtExit : public ::testing::Environment {
 public:
  void TearDown() override { engine::Font::closeAll(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FontsClosedAtExit);
}  // namespace
