#pragma once
// The bladewood program: parses the command line and runs what it asks for (a game, or a command on
// the save file). Returns the exit code.
#include <filesystem>

namespace app {

int RunProgram(int argc, char** argv);  // with the build's content folder (BLADEWOOD_CONTENT_DIR)
// contentDir: the folder of the authored data, data/catalogue.json among them. Tests pass another.
int RunProgram(int argc, char** argv, const std::filesystem::path& contentDir);

}  // namespace app
