// Feeds the content loader a whole data folder as one input: sections, each a line
// "=== <file name>" followed by the file's bytes up to the next such line. Only the names of the
// files the loader reads are written; a file without its section is absent from the folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/content/ContentLoader.h"
#include "support/ContentFolder.h"
#include "support/FuzzChecks.h"

namespace {
constexpr std::string_view SECTION = "=== ";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ContentFolder folder = [] {
    fuzz::FuzzChecks::SilenceLog();
    return fuzz::ContentFolder(fuzz::ContentFolder::Reading::TEXTS);
  }();
  folder.RemoveAll();

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t at = input.rfind(SECTION, 0) == 0 ? 0 : input.find("\n" + std::string(SECTION));
  while (at != std::string_view::npos) {
    if (input[at] == '\n') ++at;
    const std::size_t nameEnd = input.find('\n', at);
    if (nameEnd == std::string_view::npos) break;
    const std::string name(input.substr(at + SECTION.size(), nameEnd - at - SECTION.size()));
    // The line feed ending the name line may also start the next section: the file is then empty.
    const std::size_t next = input.find("\n" + std::string(SECTION), nameEnd);
    const std::size_t body = nameEnd + 1;
    const std::string_view bytes = next == std::string_view::npos ? input.substr(body)
                                   : next < body                  ? std::string_view()
                                                                  : input.substr(body, next - body);
    for (const char* known : app::ContentLoader::FILE_NAMES) {
      if (name == known) folder.Put(name, bytes);
    }
    at = next;
  }
  folder.LoadAndCheck();
  return 0;
}
