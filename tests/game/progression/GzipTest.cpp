/*
 * Checks compression to the gzip format and back, in memory. Content must survive the round trip,
 * also when several compressed members stand one after the other, and the output may not grow past
 * a cap given by the caller or by MAX_DECOMPRESSED_BYTES. Input that is cut, altered or followed
 * by stray bytes must end in a SaveError, never in partial content.
 */
#include "game/progression/Gzip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/SaveError.h"

namespace game {
namespace {

const std::string DOCUMENT = "<GameState>\n  <hardCurrency>1234</hardCurrency>\n</GameState>";

TEST(Gzip, ADocumentComesBackAsItWent) {
  const std::string compressed = Gzip::Compress(DOCUMENT);
  // A gzip member has a header of at least 10 bytes and a trailer of 8, so nothing shorter can be
  // complete.
  ASSERT_GE(compressed.size(), 18u);
  EXPECT_EQ(compressed.substr(0, 2), "\x1f\x8b");  // the gzip magic, not a bare deflate stream
  EXPECT_EQ(Gzip::Decompress(compressed), DOCUMENT);
  EXPECT_EQ(Gzip::Decompress(Gzip::Compress("")), "");
}

TEST(Gzip, OutputPastTheCapIsAnError) {
  const std::string content(100, 'a');
  EXPECT_EQ(Gzip::Decompress(Gzip::Compress(content), 100), content);
  // The cap is inclusive: 100 bytes pass under a cap of 100 and fail under 99.
  EXPECT_THROW(Gzip::Decompress(Gzip::Compress(content), 99), SaveError);

  const std::string bomb(Gzip::MAX_DECOMPRESSED_BYTES + 1, ' ');  // a few kilobytes once compressed
  EXPECT_THROW(Gzip::Decompress(Gzip::Compress(bomb)), SaveError);
  // Dropping one character leaves exactly the default cap, which must still be read.
  EXPECT_EQ(Gzip::Decompress(Gzip::Compress(bomb.substr(1))).size(), Gzip::MAX_DECOMPRESSED_BYTES);
}

TEST(Gzip, SeveralMembersReadAsTheirContentsOneAfterTheOtherUnderOneCap) {
  // Members of 60 and 41 bytes each fit a cap of 100 but make 101 together, so the count has to
  // run on from one member to the next. An empty member, first or last, must not end the reading
  // early.
  const struct {
    std::vector<std::string> members;
    std::size_t cap;
    bool reads;
  } cases[] = {
      {{"<GameState>", "<hardCurrency>1</hardCurrency>", "</GameState>"}, 1024, true},
      {{"", DOCUMENT}, 1024, true},
      {{DOCUMENT, ""}, 1024, true},
      {{std::string(60, 'a'), std::string(40, 'b')}, 100, true},
      {{std::string(60, 'a'), std::string(41, 'b')}, 100, false},  // the cap counts the whole content
  };
  for (const auto& c : cases) {
    std::string file;
    std::string content;
    for (const std::string& member : c.members) {
      file += Gzip::Compress(member);
      content += member;
    }
    if (c.reads) {
      EXPECT_EQ(Gzip::Decompress(file, c.cap), content);
    } else {
      EXPECT_THROW(Gzip::Decompress(file, c.cap), SaveError) << content.size() << " bytes";
    }
  }
}

TEST(Gzip, AStreamCutAnywhereBeforeItsEndIsAnError) {
  const std::string compressed = Gzip::Compress(DOCUMENT);
  // Length 0 is part of the sweep: empty input is an error, not an empty document.
  for (std::size_t length = 0; length < compressed.size(); ++length) {
    EXPECT_THROW(Gzip::Decompress(compressed.substr(0, length)), SaveError) << "cut at " << length;
  }
}

TEST(Gzip, DamagedStreamsAreErrors) {
  const std::string compressed = Gzip::Compress(DOCUMENT);
  // The trailer holds a four-byte checksum and then a four-byte length, so 8 from the end is the
  // first checksum byte and 4 from the end is the first length byte.
  const auto flipped = [&](std::size_t fromEnd) {
    std::string damaged = compressed;
    damaged[damaged.size() - fromEnd] ^= 0x01;
    return damaged;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"a byte after the end", compressed + "x"},
      {"a second member cut short", compressed + compressed.substr(0, 12)},
      {"half a gzip magic after the end", compressed + "\x1f"},
      {"a wrong checksum", flipped(8)},
      {"a wrong length field", flipped(4)},
      {"plain text", DOCUMENT},
      {"a zlib stream without the gzip header", compressed.substr(10)},
  };
  for (const auto& [what, bytes] : cases) EXPECT_THROW(Gzip::Decompress(bytes), SaveError) << what;
}

}  // namespace
}  // namespace game
