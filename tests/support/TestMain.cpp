// Test entry point: quiet engine log (errors still print), then every registered GoogleTest case.
#include <gtest/gtest.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetPrintInfo(false);
  return RUN_ALL_TESTS();
}
