#pragma once
// The gzip stream (RFC 1952) of the save file's compressed form. Decompression stops with an error
// past its output cap and requires the end of the stream; it never trusts the stored length.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class Gzip {
public:
  static constexpr std::size_t MAX_DECOMPRESSED_BYTES = 1024 * 1024;  // a save is a few kilobytes

  static std::string Compress(std::string_view bytes);  // throws SaveError
  static std::string Decompress(std::string_view gzipBytes, std::size_t maxBytes = MAX_DECOMPRESSED_BYTES);
};

}  // namespace game
