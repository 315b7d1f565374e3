#include "engine/data/DataField.h"

#include <gtest/gtest.h>

#include "engine/data/DataDocument.h"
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
    const engine::DataDocument read = engine::DataDocument::Borrow(document, "enemies.json");
    EXPECT_EQ(read.Root()["speed"].Int32(0, 10), 1);
    try {
      read.RejectUnknownKeys();
      ADD_FAILURE() << "the unknown key was let through";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.Path(), c.path);
      EXPECT_TRUE(document.contains(nlohmann::json::json_pointer(error.Path()))) << error.Path();
      EXPECT_NE(error.Reason().find("\"speed\""), std::string::npos) << error.Reason();
    }
  }
}

// Any file may name its JSON schema at its root, for editors, as text; below the root the key is
// a typo like any other.
TEST(DataField, TheRootMayNameItsSchemaAsText) {
  const struct {
    const char* text;
    const char* faultPath;  // empty: accepted
    const char* reason;
  } cases[] = {
      {R"({"$schema": "schema/enemies.schema.json", "speed": 1, "kind": {"a": 1}})", "", ""},
      {R"({"$schema": 3, "speed": 1, "kind": {"a": 1}})", "/$schema", "must be text"},
      {R"({"speed": 1, "kind": {"a": 1, "$schema": "x"}})", "/kind/$schema", "unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::DataDocument document(c.text, "enemies.json");
    const engine::DataField root = document.Root();
    root["speed"].Int32(0, 10);
    root["kind"]["a"].Int32(0, 10);
    try {
      document.RejectUnknownKeys();
      EXPECT_STREQ(c.faultPath, "") << "accepted";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.Path(), c.faultPath);
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
    }
  }
}

// A reader that states an object's keys before reading it hears of a stranger at once, with the
// error the document's own check gives (so before the field the typo hides is missed), and the
// stated keys count as asked even when the reader leaves them; the root knows the schema's key.
TEST(DataField, KeysStatedUpFrontRefuseAStrangerAtOnceAsTheDocumentsCheckDoes) {
  static constexpr std::string_view KEYS[] = {"name", "speed", "comment"};
  const struct {
    const char* text;
    const char* path;    // none: the object is accepted and the document's check finds nothing
    const char* reason;
  } cases[] = {
      {R"({"nmae": "Goblin", "speed": 1})", "/nmae", "unknown field; the nearest known field is \"name\""},
      {R"({"name": "Goblin", "Sped": 1})", "/Sped", "unknown field; the nearest known field is \"speed\""},
      {R"({"name": "Goblin", "s/peed": 1})", "/s~1peed", "the nearest known field is \"speed\""},
      {R"(["name", "speed"])", "", "must be an object"},
      {R"({"name": "Goblin", "comment": "the first kind"})", nullptr, nullptr},
      {R"({"$schema": "schema/enemies.schema.json", "name": "Goblin"})", nullptr, nullptr},
      {R"({"$schema": 3, "name": "Goblin"})", "/$schema", "must be text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::DataDocument document(c.text, "enemies.json");
    const engine::DataField root = document.Root();
    try {
      root.AllowOnly(KEYS);
      EXPECT_EQ(root["name"].Text(), "Goblin");
      document.RejectUnknownKeys();
      EXPECT_EQ(c.path, nullptr) << "the unknown key was let through";
    } catch (const engine::DataError& error) {
      ASSERT_NE(c.path, nullptr) << error.what();
      EXPECT_EQ(error.File(), "enemies.json");
      EXPECT_EQ(error.Path(), c.path);
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
    }
  }
}

// A number outside its range fails naming the value as the file writes it and the range, whatever
// the kind of number the file holds (a whole one beyond 64 bits, a float beyond a float's range).
TEST(DataField, ANumberOutsideItsRangeNamesTheValueAndTheRange) {
  const struct {
    const char* value;
    char kind;  // 'i': Int32(0, 4096); 'f': Float(-1, 1); 'p': PositiveFloat(60)
    const char* reason;
  } cases[] = {
      {"4097", 'i', "4097 is out of range: must lie between 0 and 4096"},
      {"-3", 'i', "-3 is out of range: cannot be negative; must lie between 0 and 4096"},
      {"9223372036854775807", 'i', "9223372036854775807 is out of range: must lie between 0 and 4096"},
      {"18446744073709551615", 'i', "18446744073709551615 is out of range"},
      {"1.5", 'i', "must be a whole number"},
      {"1.5", 'f', "1.5 is out of range: must lie between -1 and 1"},
      {"-1e30", 'f', "-1e+30 is out of range: must lie between -1 and 1"},
      {"1e300", 'f', "1e+300 is out of range"},
      {"400", 'p', "400 is out of range: must be above 0 and at most 60"},
      {"0", 'p', "0 is out of range: must be above 0 and at most 60"},
      {"1e-50", 'p', "1e-50 is out of range: must be above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const nlohmann::json document = engine::DataField::Parse(std::string(R"({"n": )") + c.value + "}", "world.json");
    const engine::DataField n = engine::DataField(document, "", "world.json")["n"];
    try {
      if (c.kind == 'i') n.Int32(0, 4096);
      if (c.kind == 'f') n.Float(-1.0f, 1.0f);
      if (c.kind == 'p') n.PositiveFloat(60.0f);
      ADD_FAILURE() << "the number was let through";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.File(), "world.json");
      EXPECT_EQ(error.Path(), "/n");
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
    }
  }
}

// A key given twice in one object is refused at parsing, naming the key and where it repeats; the
// same key in two objects is no repeat.
TEST(DataField, AKeyGivenTwiceInOneObjectIsRefusedNamingIt) {
  const struct {
    const char* text;
    const char* path;  // none: the text parses
  } cases[] = {
      {R"({"speed": 1, "speed": 2})", "/speed"},
      {R"({"kinds": [{"name": "a"}, {"name": "b", "score": 1, "name": "c"}]})", "/kinds/1/name"},
      {R"({"a": {"b": [1, [2, {"x": 0, "x": 0}]]}})", "/a/b/1/1/x"},
      {R"({"sp/ed": 1, "sp/ed": 1})", "/sp~1ed"},
      {R"({"kinds": [{"name": "a"}, {"name": "b"}], "name": "c"})", nullptr},
      {R"({"a": {"k": 1}, "b": {"k": 1}})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      engine::DataField::Parse(c.text, "enemies.json");
      EXPECT_EQ(c.path, nullptr) << "the repeated key was let through";
    } catch (const engine::DataError& error) {
      ASSERT_NE(c.path, nullptr) << error.what();
      EXPECT_EQ(error.File(), "enemies.json");
      EXPECT_EQ(error.Path(), c.path);
      EXPECT_NE(error.Reason().find("is given twice in one object"), std::string::npos) << error.Reason();
    }
  }
}

}  // namespace
