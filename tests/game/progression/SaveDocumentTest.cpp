/*
 * Pins down the XML form of the progress record in both directions. The writing tests compare
 * exact text: layout, absent against empty lists, number formats and escaping. The reading tests
 * run a table of small documents through the reader, each of which must give an expected record or
 * throw SaveError, and a last table covers what may surround the root element. Round trips tie the
 * two sides together, so a change to the writer's text has to remain something the reader takes
 * back unchanged.
 */
#include "game/progression/SaveDocument.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "game/progression/SaveError.h"
#include "tests/game/progression/CatalogueBuilder.h"

namespace game {
namespace {

using Ids = std::vector<std::int32_t>;

// Opens in binary mode so that no line end is translated before a byte comparison. A file that
// cannot be opened gives an empty string, which then fails the comparison.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

// The document around a few children of the root, in the plain form a reader accepts.
std::string Document(const std::string& children) { return "<GameState>" + children + "</GameState>"; }

TEST(SaveDocument, ANewSaveIsWrittenToTheByte) {
  const auto shop = testing::MakeShop({{"Weapons", {{0, 0}, {1, 250}}}});
  const auto upgrades = testing::MakeUpgrades({{100, 5}, {101, 5}}, {200});
  GameState state;
  state.SetNewSave(*shop, *upgrades);
  // The whole output is compared, so the byte order mark, indentation, element order and line ends
  // all count. Any deliberate change of layout needs the stored file changed with it.
  EXPECT_EQ(SaveDocument::Write(state), ReadFile(std::filesystem::path(BLADEWOOD_TEST_DATA_DIR) / "saves/new-save.xml"));
}

TEST(SaveDocument, AnEmptyListIsWrittenShortAndAnAbsentOneNotAtAll) {
  GameState state;
  state.m_hardCurrency = -12;
  state.m_bestScore = 1234.0f;
  // Makes the list present but empty, which is written as a short element. The other three lists
  // have no value and leave no trace, so a reader can tell the two states apart.
  state.m_upgradeIds.emplace();
  EXPECT_EQ(SaveDocument::Write(state),
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<GameState xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "  <hardCurrency>-12</hardCurrency>\n"
            "  <bestScore>1234</bestScore>\n"
            "  <upgrades />\n"
            "</GameState>");
}

TEST(SaveDocument, FloatsTakeSevenDigitsOrNineWhenSevenDoNotReadBack) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven digits are tried first: 0.1 reads back to the same float and stays short. A third would
  // be 0.3333333, which reads back as a different float, so it takes nine digits, 0.333333343;
  // 12345678 needs more than seven for the same reason. With seven digits the exponent form starts
  // at 1E+07 and below 0.0001, hence "2E+07" and "1E-05".
  const Case cases[] = {
      {0.0f, "0"},           {-0.0f, "-0"},          {1234.0f, "1234"},
      {1234.7f, "1234.7"},   {20000000.0f, "2E+07"}, {12345678.0f, "12345678"},
      {0.1f, "0.1"},         {1.0f / 3.0f, "0.333333343"},
      {0.0001f, "0.0001"},   {0.00001f, "1E-05"},    {3.0e38f, "3E+38"},
      {std::numeric_limits<float>::infinity(), "INF"}, {-std::numeric_limits<float>::infinity(), "-INF"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveDocument::FormatFloat(c.value), c.text) << c.text;
}

// The step 0x10001 moves the upper and lower 16 bits together, giving 65536 patterns from 0 up to
// exactly 0xFFFFFFFF. The counter is 64 bits wide because a 32-bit one would wrap after the last
// pattern and the loop would not end.
TEST(SaveDocument, EveryFloatReadsBackToItself) {
  // A sweep over the bit patterns, both signs, subnormals and the largest values included.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x10001) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    // The text "NaN" does not carry the bits that tell one NaN from another, so these patterns
    // cannot come back exactly.
    if (std::isnan(value)) continue;
    GameState state;
    state.m_bestScore = value;
    const float readBack = SaveDocument::Read(SaveDocument::Write(state)).m_bestScore;
    // Compares bits and not values, because -0 and 0 are equal as floats and a lost sign would go
    // unnoticed.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(readBack), std::bit_cast<std::uint32_t>(value))
        << SaveDocument::FormatFloat(value);
  }
}

TEST(SaveDocument, ACategoryNameWithMarkupCharactersRoundTrips) {
  GameState state;
  // The second record has no category name at all, which is written as an element without the
  // attribute, not with an empty one.
  state.m_equipmentIds = {{{"Sticks & \"Stones\" <old>\n\ttabbed"}, 3}, {std::nullopt, 4}};
  const std::string document = SaveDocument::Write(state);
  // The line break and the tab have to be written as character references: an XML parser turns raw
  // ones inside an attribute into spaces, and the name would not read back the same.
  EXPECT_NE(document.find("<id categoryName=\"Sticks &amp; &quot;Stones&quot; &lt;old&gt;&#xA;&#x9;tabbed\">3</id>"),
            std::string::npos)
      << document;
  EXPECT_NE(document.find("<id>4</id>"), std::string::npos) << document;
  EXPECT_EQ(SaveDocument::Read(document), state);
}

// What the reader accepts and what it rejects, one document at a time.
struct ReadCase {
  // Also becomes the test's name through the generator at the end of the table, so it must be
  // unique and hold only letters, digits or underscores.
  const char* name;
  std::string document;
  bool loads;
  GameState expected = {};  // when it loads
};

GameState WithCurrency(std::int32_t currency) {
  GameState state;
  state.m_hardCurrency = currency;
  return state;
}

// An empty argument still gives a list that is present, which is what the row for an empty list
// expects.
GameState WithUnlocks(Ids ids) {
  GameState state;
  state.m_customizationUnlockList = std::move(ids);
  return state;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Failures then show the case's name instead of a dump of the object.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class SaveDocumentReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SaveDocumentReading, FollowsTheReadingRules) {
  const ReadCase& c = GetParam();
  if (c.loads) {
    // A SaveError thrown here is not caught, so it fails a row that ought to load.
    EXPECT_EQ(SaveDocument::Read(c.document), c.expected);
  } else {
    EXPECT_THROW(SaveDocument::Read(c.document), SaveError);
  }
}

// Lets a table row set several fields within one expression; a lambda without captures converts to
// the plain function pointer.
GameState Expected(void (*fill)(GameState&)) {
  GameState state;
  fill(state);
  return state;
}

// Numbers may have white space around them and one sign, but nothing else. The two kinds differ at
// their limits: an integer out of range, such as 2147483648, is refused, while a float out of
// range becomes the largest float of its sign and one too small becomes 0. Elements with an
// unknown name or a foreign namespace are skipped with all they contain, whereas a root of that
// sort refuses the whole document.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveDocumentReading,
    ::testing::Values(
        ReadCase{"NoDeclarationNorByteOrderMark", Document("<hardCurrency>5</hardCurrency>"), true, WithCurrency(5)},
        ReadCase{"ByteOrderMarkAndDeclaration",
                 "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + Document("<hardCurrency>5</hardCurrency>"),
                 true, WithCurrency(5)},
        ReadCase{"WhiteSpaceAroundNumbers", Document("<hardCurrency>\n\t 42 \r\n</hardCurrency>"), true,
                 WithCurrency(42)},
        ReadCase{"SignedNumbers", Document("<hardCurrency>-2147483648</hardCurrency>"), true,
                 WithCurrency(std::numeric_limits<std::int32_t>::min())},
        ReadCase{"UnknownElementsAreSkippedWithTheirContent",
                 Document("<gems><hardCurrency>9</hardCurrency></gems><hardCurrency>5</hardCurrency><x/>"), true,
                 WithCurrency(5)},
        ReadCase{"AnElementInANamespaceIsNotOurs",
                 Document("<hardCurrency xmlns=\"urn:other\">9</hardCurrency><hardCurrency>5</hardCurrency>"), true,
                 WithCurrency(5)},
        ReadCase{"AnEmptyListIsEmptyNotAbsent", Document("<unlocks />"), true, WithUnlocks({})},
        ReadCase{"ListItemsOfOtherNamesAreSkipped", Document("<unlocks><id>3</id><step>4</step><id> 1 </id></unlocks>"),
                 true, WithUnlocks({3, 1})},
        ReadCase{"RecordsTakeTheirAttributes",
                 Document("<upgrades><step upgradeId=\" 100 \">2</step><step>1</step></upgrades>"
                          "<basicUpgrades><amount basicUpgradeId=\"200\">3</amount></basicUpgrades>"
                          "<bestScore>1.5E+03</bestScore>"),
                 true,
                 Expected([](GameState& s) {
                   // The second step has no upgradeId attribute and is still kept, with id 0. The
                   // first shows that white space around a number is allowed in attributes too.
                   s.m_upgradeIds = {{100, 2}, {0, 1}};
                   s.m_basicUpgradeIds = {{200, 3}};
                   s.m_bestScore = 1500.0f;
                 })},
        ReadCase{"ARootOfAnotherName", "<Progress><hardCurrency>5</hardCurrency></Progress>", false},
        ReadCase{"ARootInANamespace", "<GameState xmlns=\"urn:other\"><hardCurrency>5</hardCurrency></GameState>",
                 false},
        ReadCase{"ARootWithAPrefix", "<a:GameState xmlns:a=\"urn:a\"/>", false},
        ReadCase{"NotXml", "GameState 5", false},
        ReadCase{"Empty", "", false},
        ReadCase{"TrailingLetters", Document("<hardCurrency>12abc</hardCurrency>"), false},
        ReadCase{"AboveTheIntegerRange", Document("<hardCurrency>2147483648</hardCurrency>"), false},
        ReadCase{"NoDigits", Document("<hardCurrency> </hardCurrency>"), false},
        ReadCase{"AFractionWhereAWholeNumberBelongs", Document("<hardCurrency>1.5</hardCurrency>"), false},
        ReadCase{"APlusSign", Document("<hardCurrency>+7</hardCurrency>"), true, WithCurrency(7)},
        ReadCase{"TwoSigns", Document("<hardCurrency>+-1</hardCurrency>"), false},
        ReadCase{"TwoSignsInAFloat", Document("<bestScore>+-1.5</bestScore>"), false},
        ReadCase{"ALowerCaseInfinity", Document("<bestScore>inf</bestScore>"), false},
        ReadCase{"AFloatBeyondItsRangeIsTheLargestFloat", Document("<bestScore>1E+39</bestScore>"), true,
                 Expected([](GameState& s) { s.m_bestScore = std::numeric_limits<float>::max(); })},
        ReadCase{"ANegativeFloatBeyondItsRange", Document("<bestScore>-1E+400000</bestScore>"), true,
                 Expected([](GameState& s) { s.m_bestScore = -std::numeric_limits<float>::max(); })},
        ReadCase{"AFloatTooSmallIsZero", Document("<bestScore>1E-50</bestScore>"), true, GameState{}},
        ReadCase{"AFloatTooSmallEvenForTheWidestType", Document("<bestScore>1E-400000</bestScore>"), true, GameState{}},
        ReadCase{"ASecondListOfOneKindIsIgnored",
                 Document("<unlocks><id>3</id></unlocks><hardCurrency>5</hardCurrency><unlocks><id>4</id></unlocks>"
                          "<hardCurrency>6</hardCurrency>"),
                 true,
                 Expected([](GameState& s) {
                   // The first element of a kind wins: the later 6 does not replace 5, and the
                   // second list is not merged into the first.
                   s.m_hardCurrency = 5;
                   s.m_customizationUnlockList = Ids{3};
                 })},
        ReadCase{"ABadListItem", Document("<unlocks><id>3</id><id>three</id></unlocks>"), false},
        ReadCase{"ABadAttribute", Document("<upgrades><step upgradeId=\"x\">1</step></upgrades>"), false}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// One document and nothing after its root but comments and processing instructions: a second
// document, a second root or text is refused, naming its byte offset.
TEST(SaveDocument, WhatFollowsTheRootIsRefusedNamingItsOffset) {
  const std::string root = Document("<hardCurrency>5</hardCurrency>");  // 53 bytes
  // The root takes 11 + 30 + 12 = 53 bytes, so whatever follows directly is at offset 53. A second
  // declaration after a line break is at 54, but text is reported from the start of its run, white
  // space included: the row with "\n  &amp;" gives 53, not 56. Comments, processing instructions
  // and white space after the root are allowed.
  const struct {
    std::string document;
    const char* error;  // none: it loads
  } cases[] = {
      {root + "junk", "text after the root element (byte 53)"},
      {root + "\n  &amp;", "text after the root element (byte 53)"},
      {root + "<GameState/>", "a second root element <GameState> (byte 53)"},
      {root + "\n<?xml version=\"1.0\"?>" + root, "a second document (byte 54)"},
      {"x" + root, "text before the root element (byte 0)"},
      {root + "<![CDATA[x]]>", "text after the root element"},
      {root + "\r\n <!-- kept by a hand edit --> <?pi x?>\n", nullptr},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + root, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    try {
      EXPECT_EQ(SaveDocument::Read(c.document), WithCurrency(5));
      // Reached only when nothing was thrown, so a row that expects an error fails here.
      EXPECT_EQ(c.error, nullptr) << "read through";
    } catch (const SaveError& error) {
      // Must stop the test for a row that expects no error, because searching for a null string
      // below is undefined.
      ASSERT_NE(c.error, nullptr) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace game
