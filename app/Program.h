#pragma once
// The bladewood program: parses the command line and runs what it asks for (a game, or a command on
// the save file). Returns the exit code: 0 when it did what was asked, 1 when it could not (a bad
// line, bad data, an unreadable recording, a run that never ended, a file it could not write).
#include <filesystem>

namespace app {

int RunProgram(int argc, char** argv);  // with DefaultContentDir()
// The authored data beside the program first (<bin>/../share/bladewood once installed, <bin>/data),
// else the source tree's data/ it was built from (BLADEWOOD_CONTENT_DIR).
std::filesystem::path DefaultContentDir();
// defaultContentDir: the folder of the authored data when --content-dir does not name one.
int RunProgram(int argc, char** argv, const std::filesystem::path& defaultContentDir);

}  // namespace app
