#pragma once
// The bladewood program: parses the command line and runs what it asks for. Returns the exit code.
namespace app {

int RunProgram(int argc, char** argv);

}  // namespace app
