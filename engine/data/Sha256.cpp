/*
 * Turns a stream of bytes into a SHA-256 digest in hexadecimal. Update cuts the stream into
 * 64-byte blocks and passes each to Block, which mixes it into the eight state words; a remainder
 * waits in the pending buffer for the next call. HexDigest sends the padding down the same path,
 * then prints the state. Blocks must go in stream order, because each starts from the state the
 * previous one left.
 */
#include "engine/data/Sha256.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

namespace {
constexpr std::array<std::uint32_t, 64> ROUND_CONSTANTS{
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u,
};

// The count must lie from 1 to 31: 0 would shift left by the full 32 bits, which is undefined.
constexpr std::uint32_t Rotate(std::uint32_t value, int by) { return (value >> by) | (value << (32 - by)); }
}  // namespace

void Sha256::Block(const unsigned char* block) {
  std::array<std::uint32_t, 64> words{};
  for (std::size_t i = 0; i < 16; ++i) {
    // Big-endian whatever the machine: bytes 61 62 63 80 become 0x61626380. Each cast comes before
    // its shift because a byte promotes to signed int, where a high bit shifted by 24 would reach
    // the sign.
    words[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 | static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | static_cast<std::uint32_t>(block[4 * i + 3]);
  }
  // Word 16 draws on words 0, 1, 9 and 14, all filled already, so the loop must ascend.
  for (std::size_t i = 16; i < 64; ++i) {
    const std::uint32_t s0 = Rotate(words[i - 15], 7) ^ Rotate(words[i - 15], 18) ^ (words[i - 15] >> 3);
    const std::uint32_t s1 = Rotate(words[i - 2], 17) ^ Rotate(words[i - 2], 19) ^ (words[i - 2] >> 10);
    words[i] = words[i - 16] + s0 + words[i - 7] + s1;
  }
  std::array<std::uint32_t, 8> v = m_state;
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t s1 = Rotate(v[4], 6) ^ Rotate(v[4], 11) ^ Rotate(v[4], 25);
    const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
    const std::uint32_t t1 = v[7] + s1 + choice + ROUND_CONSTANTS[i] + words[i];
    const std::uint32_t s0 = Rotate(v[0], 2) ^ Rotate(v[0], 13) ^ Rotate(v[0], 22);
    const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
    const std::uint32_t t2 = s0 + majority;
    // The new array is built whole from the old values before it is assigned, so no slot is
    // overwritten too early.
    v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
  }
  for (std::size_t i = 0; i < 8; ++i) m_state[i] += v[i];
}

void Sha256::Update(std::string_view bytes) {
  assert(!m_done && "a digest is final: make a new Sha256 for more bytes");
  m_length += bytes.size();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  if (m_pendingSize > 0) {
    const std::size_t take = std::min(left, m_pending.size() - m_pendingSize);
    std::memcpy(m_pending.data() + m_pendingSize, data, take);
    m_pendingSize += take;
    data += take;
    left -= take;
    // Without this return, the end of the method would set m_pendingSize to the zero bytes left
    // and drop what was gathered.
    if (m_pendingSize < m_pending.size()) return;
    Block(m_pending.data());
    m_pendingSize = 0;
  }
  for (; left >= m_pending.size(); data += m_pending.size(), left -= m_pending.size()) Block(data);
  std::memcpy(m_pending.data(), data, left);
  m_pendingSize = left;
}

std::string Sha256::HexDigest() {
  if (!m_done) {
    // The padding: a one bit, zeros up to 8 bytes short of a block, the length in bits.
    const std::uint64_t bits = m_length * 8;
    // With 3 bytes pending, 1 + 52 + 8 more fill the block to 64. With 56 the length no longer
    // fits, so 1 + 63 + 8 run on to 128.
    const std::size_t zeros = (m_pendingSize < 56 ? 56 : 120) - m_pendingSize - 1;
    std::string padding(1 + zeros + 8, '\0');
    padding[0] = static_cast<char>(0x80);
    for (int i = 0; i < 8; ++i) padding[1 + zeros + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
    Update(padding);
    // Set only after Update, which asserts that it is false. A second call skips the padding and
    // returns the same digest.
    m_done = true;
  }
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint32_t word : m_state) {
    for (int shift = 28; shift >= 0; shift -= 4) hex += DIGITS[(word >> shift) & 0xfu];
  }
  return hex;
}

}  // namespace engine
