#pragma once
// SHA-256 (FIPS 180-4) of a stream of bytes, fed in pieces of any size: a digest that anyone can
// recompute with the usual tools (sha256sum, Python's hashlib) to tell two sets of files apart.
//   engine::Sha256 hash;
//   hash.Update(bytes);
//   const std::string hex = hash.HexDigest();  // 64 lower-case hexadecimal digits
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
  void Update(std::string_view bytes);
  // The digest of everything fed so far; the hash takes no more bytes after it.
  std::string HexDigest();

private:
  void Block(const unsigned char* block);  // one 64-byte block into the state

  std::array<std::uint32_t, 8> m_state{0x6a09e667u, 0xbb67ae85u, 0x3c6ef372u, 0xa54ff53au,
                                       0x510e527fu, 0x9b05688cu, 0x1f83d9abu, 0x5be0cd19u};
  std::array<unsigned char, 64> m_pending{};  // bytes not yet making a whole block
  std::size_t m_pendingSize = 0;
  std::uint64_t m_length = 0;  // bytes fed
  bool m_done = false;
};

}  // namespace engine
