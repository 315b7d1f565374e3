#pragma once
// CommandLineSession: a session as the command line asks for it, on whichever front end shows it.
// It is made from the parsed line, the authored content and the recording to replay (nullptr: none),
// with the front end's FrameDriver (nullptr: headless; without a window the bot plays, unless the
// line says --headless alone or replays). A front end runs it one frame per display callback and
// finishes it once:
//   CommandLineSession session(line, content, replay, frontEnd);
//   if (session.Start()) while (session.Frame()) {}  // a browser: one Frame per animation frame
//   return session.Finish();
// Each run's line is printed as the run ends; Finish prints the total (or, with nobody playing, the
// frames and the state reached) on standard output (standard error when the report goes to standard
// output, which then holds the report alone) and how the session ended on standard error; it writes
// the report, the bot's recording and the screen dump, lets the front end report its own files (the
// screenshot), and returns the program's exit code. The game saves itself
// as it plays; Finish says so when a save failed. SIGINT and SIGTERM end the session between frames.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ProgressLine.h"
#include "app/session/Session.h"

namespace app {

struct Content;
class FrameDriver;

class CommandLineSession {
public:
  // `line`, `content` and `replay` must outlive the session; nothing runs until Start. The report
  // names the authored data by `contentSha256` (engine::FolderDigest; nullopt: unknown).
  CommandLineSession(const CommandLine& line, const Content& content, const Recording* replay, FrameDriver* frontEnd,
                     std::optional<std::string> contentSha256);
  CommandLineSession(const CommandLineSession&) = delete;
  CommandLineSession& operator=(const CommandLineSession&) = delete;

  bool Start();  // builds the scene; whether a first frame follows
  bool Frame();  // runs exactly one frame; whether another follows
  int Finish();  // once, after the last frame: EXIT_SUCCESS, EXIT_FAILURE or 128 + the stopping signal

private:
  static Session::Options OptionsOf(const CommandLine& line, const Recording* replay, FrameDriver* frontEnd);

  const CommandLine& m_line;
  const Recording* m_replay = nullptr;
  FrameDriver* m_frontEnd = nullptr;
  Session::Options m_options;
  std::optional<std::string> m_contentSha256;
  std::FILE* m_out;  // the runs' lines: standard output, unless the report goes there
  ProgressLine m_progress;  // a long bot session shows where it is, on a terminal only
  std::chrono::steady_clock::time_point m_started;
  Session m_session;
};

}  // namespace app
