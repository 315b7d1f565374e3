/*
 * Checks how JSON text is parsed and read through DataField, and that failures arrive as a
 * DataError carrying the file, a path and a reason. Reading a key through a field notes it in the
 * shared KeyLedger, and RejectUnknownKeys then compares the document with that ledger. The reads
 * must therefore come first, or known keys would be refused as well.
 */
#include "engine/data/DataField.h"

#include <gtest/gtest.h>

#include "engine/data/DataError.h"

namespace {

TEST(DataField, TextThatIsNotJsonIsRefusedAsAWholeFileWithTheReason) {
  const struct {
    const char* name;
    const char* text;
    const char* reason;  // a piece of the reason
  } cases[] = {
      {"cut short", "{\"speed\": ", "line 1"},
      {"a number beyond a double", "{\"speed\": 1e400}", "1e400"},
      {"a negative number beyond a double", "[1, -2e308]", "-2e308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      engine::DataField::Parse(c.text, "data/world.json");
      ADD_FAILURE() << "parsed without complaint";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.File(), "data/world.json");
      // The empty path is the JSON pointer to the whole document.
      EXPECT_EQ(error.Path(), "");
      EXPECT_EQ(error.Reason().rfind("not valid JSON: ", 0), 0u) << error.Reason();
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
    }
  }
}

// A key nobody reads is named by a path that points at it, even when the key holds "/" or "~".
TEST(DataField, AnUnknownKeyIsNamedByAJsonPointerToIt) {
  const struct {
    const char* text;
    const char* path;
  } cases[] = {
      {R"({"speed": 1, "sped": 2})", "/sped"},
      {R"({"speed": 1, "sp/ed": 2})", "/sp~1ed"},
      {R"({"speed": 1, "sp~ed": 2})", "/sp~0ed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const nlohmann::json document = engine::DataField::Parse(c.text, "enemies.json");
    engine::DataField::KeyLedger ledger;
    const engine::DataField root(document, "", "enemies.json", &ledger);
    // This read enters "speed" in the ledger, which leaves the misspelt key as the unknown one.
    EXPECT_EQ(root["speed"].Int32(), 1);
    try {
      engine::DataField::RejectUnknownKeys(document, "enemies.json", ledger);
      ADD_FAILURE() << "the unknown key was let through";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.Path(), c.path);
      // Resolving the path proves the escaping: unescaped, "/sp/ed" would mean the key "ed" inside
      // "sp".
      EXPECT_TRUE(document.contains(nlohmann::json::json_pointer(error.Path()))) << error.Path();
      EXPECT_NE(error.Reason().find("\"speed\""), std::string::npos) << error.Reason();
    }
  }
}

}  // namespace
