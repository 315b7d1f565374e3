// Feeds any bytes to the content loader as one authored data file (BLADEWOOD_FUZZED_FILE, one
// target per file), the other files of the folder being the shipped ones. The folder is held in memory,
// the shipped files parsed once, and its sound left unmade: the checks are the program's, without the
// cost of parsing the unchanged files again or of making every clip.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/ContentFolder.h"
#include "support/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ContentFolder folder = [] {
    fuzz::FuzzChecks::SilenceLog();
    return fuzz::ContentFolder(fuzz::ContentFolder::Reading::PARSED_ONCE);
  }();
  folder.Put(BLADEWOOD_FUZZED_FILE, std::string_view(reinterpret_cast<const char*>(data), size));
  folder.LoadAndCheck();
  return 0;
}
