#pragma once
// The bladewood program: parses the command line and runs what it asks for (a game, or a command on
// the save file). Returns the exit code: 0 when it did what was asked, 1 when it could not (a bad
// line, bad data, an unreadable recording, a run that never ended, a file it could not write).
#include <filesystem>
#include <functional>
#include <memory>

namespace app {

struct ProgramRun;
class WindowFrontEnd;

// What a platform's front end changes in the program (the browser's, app/web); empty members keep
// the desktop's way.
struct ProgramPlatform {
  // Takes the run once its session is made (not started) and runs the session from Start to Finish;
  // returns the exit code. Empty: frame after frame in a loop. The browser keeps the run, runs one
  // frame per animation frame, and returns at once: main returns while the page plays on.
  std::function<int(std::unique_ptr<ProgramRun> run)> runSession;
  // Once the window is open, before the session starts (the browser's vibrator, the page's view of
  // the screens).
  std::function<void(WindowFrontEnd& window)> windowOpened;
};

int RunProgram(int argc, char** argv);  // with DefaultContentDir()
// The authored data beside the program first (<bin>/../share/bladewood once installed, <bin>/data),
// else the source tree's data/ it was built from (BLADEWOOD_CONTENT_DIR).
std::filesystem::path DefaultContentDir();
// defaultContentDir: the folder of the authored data when --content-dir does not name one.
int RunProgram(int argc, char** argv, const std::filesystem::path& defaultContentDir);
int RunProgram(int argc, char** argv, const std::filesystem::path& defaultContentDir, const ProgramPlatform& platform);

}  // namespace app
