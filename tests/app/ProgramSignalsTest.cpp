// Ctrl-C or a polite kill in the middle of a long bot session: the frame under way finishes, the
// finished runs are printed and written to the report, and the program ends with 128 + the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramTesting.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(ProgramSignals, AStopRequestEndsTheSessionWithItsFinishedRunsReported) {
  const struct {
    int signal;
    int exitCode;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    TempDir data;
    const fs::path out = data.Path() / "stdout";
    const fs::path report = data.Path() / "report.json";
    const std::vector<std::string> words = {BLADEWOOD_BINARY, "--headless",  "--autoplay=perfect", "--runs",
                                            "10000",          "--max-seconds", "2",                "--data-dir",
                                            (data.Path() / "saves").string(), "--report", report.string()};
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, BLADEWOOD_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // The save is written once at the start and again as each run pays out: the signal comes once it has
    // changed, so at least one of the ten thousand runs has ended however slow the machine is.
    const fs::path save = data.Path() / "saves" / "config.yox";
    for (int i = 0; i < 12000 && !fs::exists(save); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string started = ReadFile(save);
    bool runEnded = false;
    for (int i = 0; i < 12000 && !runEnded; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      runEnded = ReadFile(save) != started;
    }
    EXPECT_TRUE(runEnded) << "no run ended within two minutes";
    ASSERT_EQ(::kill(child, c.signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, without its report";
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    const std::string printed = ReadFile(out);
    EXPECT_NE(printed.find("run 1:"), std::string::npos) << printed;
    EXPECT_NE(printed.find("(perfect bot, seed 0)"), std::string::npos) << "the total line: " << printed;
    const std::string written = ReadFile(report);
    EXPECT_NE(written.find("\"runs\": [\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("\"runs\": []"), std::string::npos) << "the finished runs are in the report";
    EXPECT_NE(written.find("\"interrupted\": true"), std::string::npos) << written;
  }
}

// Each run's line comes as the run ends, not with the session's end: a reader of standard output
// that stops the session on its first line finds it stopped, with the runs after it unplayed.
TEST(ProgramSignals, EachRunsLineIsPrintedAsTheRunEnds) {
  constexpr int RUNS = 2000;  // some seconds of play for the whole session
  TempDir data;
  const std::vector<std::string> words = {BLADEWOOD_BINARY, "--headless", "--autoplay=perfect", "--runs",
                                          std::to_string(RUNS), "--max-seconds", "2", "--data-dir",
                                          data.Path().string()};
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, BLADEWOOD_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);

  FILE* out = ::fdopen(pipeEnds[0], "r");
  ASSERT_NE(out, nullptr);
  std::vector<std::string> lines;
  char* text = nullptr;
  std::size_t room = 0;
  while (::getline(&text, &room, out) > 0) {
    lines.emplace_back(text);
    if (lines.size() == 1) {
      ASSERT_EQ(::kill(child, SIGTERM), 0);
    }
  }
  std::free(text);
  std::fclose(out);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("run 1: ", 0), 0u) << lines.front();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 143) << "the session was still playing when its first run's line came";
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LT(lines.size(), static_cast<std::size_t>(RUNS) + 1) << "it stopped before its last run";
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind("run " + std::to_string(i + 1) + ": ", 0), 0u) << "in order, once each: " << lines[i];
  }
  EXPECT_NE(lines.back().find(std::to_string(lines.size() - 1) + (lines.size() == 2 ? " run (" : " runs (")),
            std::string::npos)
      << "the total of the runs printed: " << lines.back();
}

}  // namespace
