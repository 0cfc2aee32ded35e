#include "platform/app/executable_path.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

TEST(ExecutablePath, IsThisTestProgram) {
  const std::filesystem::path self = ExecutablePath(nullptr);
  EXPECT_EQ(self.filename(), "platform_app_tests");
  EXPECT_TRUE(self.is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(self));
}

}  // namespace
}  // namespace vellomar
