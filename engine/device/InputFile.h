#pragma once
// Reads a whole input file the program was given (a save, the preferences, a data file, a recording)
// without trusting it: only a regular file is read (a FIFO, a device or a folder is refused, so
// nothing blocks or reads for ever), the open never waits, and a file larger than the caller's cap
// is refused before more than the cap is read. Each refusal says why in plain words.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class InputFile {
public:
  enum class Status {
    READ,        // `bytes` holds the whole file
    MISSING,     // nothing at that path
    DENIED,      // the file exists but may not be read: not damage, and not to be replaced
    NOT_A_FILE,  // a folder, a FIFO, a device...
    TOO_LARGE,   // more than the cap
    FAILED,      // any other error of the system
  };
  struct Result {
    Status status = Status::FAILED;
    std::string bytes;
    std::string error;  // "<path>: <reason>" unless READ
  };

  static Result Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace engine
