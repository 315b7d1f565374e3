#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "support/TempDir.h"

namespace {

struct Result {
  int exitCode = -1;
  std::string output;
};

// Runs the real program, as a player or a script would, and collects what it prints.
Result RunBladewood(const std::string& arguments) {
  const std::string command = std::string(BLADEWOOD_BINARY) + " " + arguments + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(Program, HelpListsTheOptions) {
  const Result result = RunBladewood("--help");
  EXPECT_EQ(result.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--seed"}) {
    EXPECT_NE(result.output.find(option), std::string::npos) << option;
  }
}

TEST(Program, AHeadlessRunPlaysItsFramesAndExitsCleanly) {
  testing_support::TempDir dir;
  const Result result = RunBladewood("--headless --frames 90 --data-dir " + dir.Path().string());
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("90 frames"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("title screen"), std::string::npos) << result.output;
}

TEST(Program, ABadLineIsRefusedWithANonZeroCode) {
  const Result result = RunBladewood("--frames nope");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("--help"), std::string::npos);
}

}  // namespace
