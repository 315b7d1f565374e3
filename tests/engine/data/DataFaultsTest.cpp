// A document read for a check keeps every fault of its fields and keys and reads on with stand-ins
// within the fields' ranges; a fault that follows from one kept is not kept again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataDocument.h"
#include "engine/data/DataError.h"
#include "engine/data/DataFaults.h"
#include "engine/data/UniqueKeys.h"

namespace {

std::vector<std::string> Paths(const engine::DataFaults& faults) {
  std::vector<std::string> paths;
  for (const engine::DataError& fault : faults.All()) paths.push_back(fault.Path() + ": " + fault.Reason());
  return paths;
}

TEST(DataFaults, ACheckedDocumentKeepsEveryFaultAndReadsOnWithStandInsInRange) {
  const char* text = R"({
    "kinds": [
      {"name": "Goblin", "speed": 80, "pool": 3.5, "heavy": "no", "color": [1, 1], "body": {"x": 1}},
      {"name": "Goblin", "speed": "fast", "pool": 300, "heavy": true, "color": [1, 2, 1, 1], "body": [1, 2, 3], "colour": 1}
    ],
    "extra": true
  })";
  engine::DataFaults faults;
  const nlohmann::json parsed = engine::DataField::Parse(text, "enemies.json");
  const engine::DataDocument document = engine::DataDocument::Borrow(parsed, "enemies.json", &faults);
  const engine::DataField root = document.Root();
  std::vector<float> speeds;
  std::vector<std::int32_t> pools;
  engine::UniqueKeys names;
  for (const engine::DataField& kind : root["kinds"].Elements()) {
    names.Claim(kind["name"].Text(), kind["name"], "name");
    speeds.push_back(kind["speed"].PositiveFloat(60.0f));
    pools.push_back(kind["pool"].Int32(1, 256));
    kind["heavy"].Bool();
    kind["color"].ToColor();
    const engine::Vector3 body = kind["body"].ToVector3(10.0f);
    EXPECT_GT(body.x, 0.0f);
    kind["missing"]["deeper"].Float(0.0f, 1.0f);  // one fault for the missing field, none for what it would hold
    for (const engine::DataField& unread : kind["missing"].Elements()) unread.Text();
  }
  root["levels"].Elements();
  document.RejectUnknownKeys();

  EXPECT_EQ(Paths(faults), (std::vector<std::string>{
                               "/kinds/0/speed: 80 is out of range: must be above 0 and at most 60",
                               "/kinds/0/pool: must be a whole number",
                               "/kinds/0/heavy: must be true or false",
                               "/kinds/0/color: must be a colour: a list of 4 numbers [r, g, b, a]",
                               "/kinds/0/body: must be a vector: a list of 3 numbers [x, y, z]",
                               "/kinds/0/missing: missing field",
                               "/kinds/1/name: name Goblin is already used by /kinds/0/name",
                               "/kinds/1/speed: must be a number",
                               "/kinds/1/pool: 300 is out of range: must lie between 1 and 256",
                               "/kinds/1/color/1: 2 is out of range: must lie between 0 and 1",
                               "/kinds/1/missing: missing field",
                               "/levels: missing field",
                               "/extra: unknown field; the nearest known field is \"kinds\"",
                               "/kinds/1/colour: unknown field; the nearest known field is \"color\"",
                           }));
  // The stand-ins lie within the ranges asked, so that what follows reads sound values.
  EXPECT_EQ(speeds, (std::vector<float>{60.0f, 1.0f}));
  EXPECT_EQ(pools, (std::vector<std::int32_t>{1, 256}));
}

TEST(DataFaults, WithoutACheckTheFirstFaultStillStopsTheReading) {
  const nlohmann::json parsed = engine::DataField::Parse(R"({"speed": 80, "pool": 3.5})", "enemies.json");
  const engine::DataDocument document = engine::DataDocument::Borrow(parsed, "enemies.json");
  try {
    document.Root()["speed"].PositiveFloat(60.0f);
    ADD_FAILURE() << "read on";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.Path(), "/speed");
  }
}

// A reader's own fault ends the file's reading: it is kept unless an earlier fault lies at, inside,
// around or beside it (in the same object or list), which its stand-in may have caused.
TEST(DataFaults, AReadersOwnFaultBesideAKeptOneIsLeftOut) {
  const struct {
    const char* kept;
    const char* ending;
    bool keptToo;
  } cases[] = {
      {"/road/firstPartZ", "/road/recycleBelowZ", false},
      {"/road/parts/0/z", "/road/parts", false},
      {"/road", "/road/parts/1", false},
      {"/road/firstPartZ", "/weapon/perfectZone", true},
      {"/kinds/1/speed", "/kinds/10/speed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    engine::DataFaults faults;
    EXPECT_TRUE(faults.Add(engine::DataError("world.json", c.kept, "out of range")));
    EXPECT_FALSE(faults.Add(engine::DataError("world.json", c.kept, "again")));
    EXPECT_TRUE(faults.Add(engine::DataError("other.json", c.kept, "another file's")));
    EXPECT_EQ(faults.AddEnding(engine::DataError("world.json", c.ending, "a reader's check")), c.keptToo);
  }
}

}  // namespace
