#include "engine/data/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The standard's own examples, and messages whose padding falls on each side of a block's end.
TEST(Sha256, GivesTheStandardsDigests) {
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",  // 56 bytes: the length needs a block more
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.size());
    engine::Sha256 whole;
    whole.Update(c.message);
    EXPECT_EQ(whole.HexDigest(), c.digest);
    // Fed in pieces that straddle the blocks, the digest is the same.
    for (const std::size_t piece : {1u, 7u, 63u, 64u, 65u}) {
      engine::Sha256 pieces;
      for (std::size_t at = 0; at < c.message.size(); at += piece) pieces.Update(std::string_view(c.message).substr(at, piece));
      EXPECT_EQ(pieces.HexDigest(), c.digest) << "pieces of " << piece;
    }
  }
}

TEST(Sha256, TheDigestIsFinal) {
  engine::Sha256 hash;
  hash.Update("abc");
  EXPECT_EQ(hash.HexDigest(), hash.HexDigest()) << "asked twice, the same";
}

}  // namespace
