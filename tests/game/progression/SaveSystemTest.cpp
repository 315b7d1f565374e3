/*
 * Runs the save file through its whole life on a real file system: written plain or compressed,
 * loaded, refused, moved aside and replaced. Each test works in a folder of its own that the
 * fixture sets as the persistent data path, from which the save path follows. Two promises come
 * back in many tests: whatever Save writes can be loaded again, and a Save that throws leaves the
 * previous file byte for byte as it was. Failures are produced by swapping the byte writer under
 * the atomic file, by oversized records and by unusual files at the save path.
 */
#include "game/progression/SaveSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/device/AppInfo.h"
#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"
#include "game/progression/Gzip.h"
#include "game/progression/SaveError.h"
#include "tests/game/progression/CatalogueBuilder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class SaveSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Named after the running test, so tests running at the same time do not share a save file.
    m_folder = fs::path(::testing::TempDir()) /
               (std::string("saves-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since several tests start from there
    // being no save.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    engine::AppInfo::SetPersistentDataPath(m_folder);
  }
  void TearDown() override {
    // The writer and the data path are process-wide. A test that throws between setting and
    // resetting the writer would otherwise pass its failing writer on to the next test.
    engine::AtomicFile::ResetWriter();
    engine::AppInfo::ResetPersistentDataPath();
    fs::remove_all(m_folder);
  }

  // A record some way into the game: bought, equipped and upgraded.
  static GameState Played() {
    // The category name holds an ampersand and quotes, so every round trip of this record also
    // goes through escaping.
    const auto shop = testing::MakeShop({{"Weapons", {{0, 0}, {1, 400}}}, {"Cloaks & \"Capes\"", {{10, 0}}}});
    const auto upgrades = testing::MakeUpgrades({{100, 6}, {101, 6}}, {200});
    GameState state;
    state.SetNewSave(*shop, *upgrades);
    state.m_hardCurrency = 1234;
    state.m_bestScore = 1234.0f;
    state.UnlockItem(1);
    state.EquipItem(1, *shop);
    state.IncreaseUpgradeStep(*upgrades, 101);
    return state;
  }

  static std::string Read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next call looks at it.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  fs::path m_folder;
};

TEST_F(SaveSystemTest, TheSaveLivesInThePersistentFolderAndAnyFileCounts) {
  EXPECT_EQ(SaveSystem::GetSavePath(), m_folder / "config.yox");
  EXPECT_FALSE(SaveSystem::HasSave());
  EXPECT_EQ(SaveSystem::TryLoad().m_status, SaveSystem::LoadStatus::NO_FILE);
  // Even an empty file counts as a save. HasSave reports presence only; whether the content is
  // usable is for loading to find out.
  Write(SaveSystem::GetSavePath(), "");
  EXPECT_TRUE(SaveSystem::HasSave());
}

TEST_F(SaveSystemTest, TwoSavesOfOneRecordGiveByteIdenticalPlainFiles) {
  SaveSystem::Save(Played(), false);
  const std::string first = Read(SaveSystem::GetSavePath());
  SaveSystem::Save(Played(), false);
  EXPECT_EQ(Read(SaveSystem::GetSavePath()), first);
  // The plain file is the serialised document and nothing more, with no header or time stamp that
  // would make two saves of one record differ.
  EXPECT_EQ(first, SaveSystem::RawSerialize(Played()));
}

TEST_F(SaveSystemTest, TheCompressedFileIsOneThatGzipReads) {
  SaveSystem::Save(Played(), true);
  const std::string command = "gzip -dc '" + SaveSystem::GetSavePath().string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  // Appends by count and not as a C string, since the buffer is not null-terminated and a read may
  // fill only part of it.
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, count);
  // Exit status 0 matters as much as the output: gzip checks the trailing checksum and length last
  // and reports a mismatch through its status.
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_EQ(output, SaveSystem::RawSerialize(Played()));
}

TEST_F(SaveSystemTest, EitherFormLoadsUnderEitherSetting) {
  for (const bool writtenCompressed : {true, false}) {
    for (const bool loadCompressed : {true, false}) {
      SaveSystem::Save(Played(), writtenCompressed);
      // The setting says how the game is configured, not what the file holds, so all four
      // combinations must load. A player's save thereby outlives a change of the setting.
      EXPECT_EQ(SaveSystem::Load(loadCompressed), Played())
          << "written " << (writtenCompressed ? "compressed" : "plain") << ", loaded with the "
          << (loadCompressed ? "compressed" : "plain") << " setting";
    }
  }
}

TEST_F(SaveSystemTest, AnUnknownElementIsDroppedByTheNextSave) {
  std::string document = SaveSystem::RawSerialize(Played());
  // Inserted in front of the list's own indentation, which leaves the rest of the document
  // untouched; cutting the new element out again gives the original bytes.
  document.insert(document.find("  <unlocks>"), "  <gems>\n    <gem>7</gem>\n  </gems>\n");
  Write(SaveSystem::GetSavePath(), document);

  const GameState loaded = SaveSystem::Load(false);
  EXPECT_EQ(loaded, Played());
  SaveSystem::Save(loaded, false);
  EXPECT_EQ(Read(SaveSystem::GetSavePath()), SaveSystem::RawSerialize(Played()));
}

TEST_F(SaveSystemTest, AZeroLengthFileFailsBothForms) {
  Write(SaveSystem::GetSavePath(), "");
  for (const bool compressed : {true, false}) {
    try {
      SaveSystem::Load(compressed);
      FAIL() << "an empty file loaded";
    } catch (const SaveError& error) {
      const std::string message = error.what();
      // Neither form can be read, and the message has to give the reason for each, along with the
      // file's name.
      EXPECT_NE(message.find("compressed form: "), std::string::npos) << message;
      EXPECT_NE(message.find("plain form: "), std::string::npos) << message;
      EXPECT_NE(message.find("config.yox"), std::string::npos) << message;
    }
    EXPECT_EQ(SaveSystem::TryLoad(compressed).m_status, SaveSystem::LoadStatus::UNREADABLE);
  }
}

TEST_F(SaveSystemTest, ACompressedSaveIsWrittenOnlyWhenItsDocumentFitsTheReadCap) {
  // Unlock records of one id each until the document passes the cap: one record fewer fits.
  GameState over = Played();
  // One record adds 15 bytes: a line break, four spaces and ten characters of element. Dividing
  // the room left by 15 fills the list in one go to less than one record below the cap, so the
  // loop that follows, which serialises the whole document each time, has very little left to do.
  const std::size_t recordBytes = std::string("\n    <id>7</id>").size();
  const std::size_t start = SaveSystem::RawSerialize(over).size();
  over.m_customizationUnlockList->insert(over.m_customizationUnlockList->end(),
                                         (Gzip::MAX_DECOMPRESSED_BYTES - start) / recordBytes, 7);
  while (SaveSystem::RawSerialize(over).size() <= Gzip::MAX_DECOMPRESSED_BYTES) {
    over.m_customizationUnlockList->push_back(7);
  }
  // One record less than the first document over the cap, so this is the largest of its kind that
  // fits, at most 14 bytes short.
  GameState largest = over;
  largest.m_customizationUnlockList->pop_back();
  SaveSystem::Save(largest, true);
  EXPECT_EQ(SaveSystem::Load(true), largest) << "a document at the cap reads back";

  // Taken after the largest record was saved, so both refused saves below are checked against a
  // file that is itself at the limit.
  const std::string previous = Read(SaveSystem::GetSavePath());
  try {
    SaveSystem::Save(over, true);
    FAIL() << "a compressed save over the cap was written";
  } catch (const SaveError& error) {
    EXPECT_NE(std::string(error.what()).find(std::to_string(Gzip::MAX_DECOMPRESSED_BYTES)), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(Read(SaveSystem::GetSavePath()), previous) << "the previous file is unchanged";
  // The plain file is read under the same cap: it is refused too.
  EXPECT_THROW(SaveSystem::Save(over, false), SaveError);
  EXPECT_EQ(Read(SaveSystem::GetSavePath()), previous) << "the previous file is unchanged";
}

// A write that fails after `budget` bytes, as a full disk or a crash would leave it.
engine::AtomicFile::ByteWriter FailingAfter(std::size_t budget) {
  // The budget is captured by value in a mutable lambda, so it runs down across the calls made on
  // one writer, and each test step needs a new one.
  return [budget](int fd, const char* data, std::size_t size) mutable -> long {
    if (budget == 0) {
      errno = ENOSPC;
      return -1;
    }
    // Writes only part when the budget is short, as the system call may. With a budget of 10 and
    // 25 bytes to write, the first call returns 10 and the next fails with ENOSPC, so the caller
    // must carry on after a short write to meet the error.
    const long written = static_cast<long>(::write(fd, data, std::min(size, budget)));
    if (written > 0) budget -= static_cast<std::size_t>(written);
    return written;
  };
}

TEST_F(SaveSystemTest, ASaveThatFailsAtAnyByteLeavesThePreviousFileLoadableAndUnchanged) {
  GameState next = Played();
  next.m_hardCurrency = 99;
  next.UnlockItem(10);
  for (const bool compressed : {true, false}) {
    SaveSystem::Save(Played(), compressed);
    const std::string previous = Read(SaveSystem::GetSavePath());
    // Has to be the length of the form being saved: with a larger number the last rounds would
    // have budget enough to succeed, and no exception would come.
    const std::size_t size = (compressed ? SaveSystem::ObfuscateSerialize(next) : SaveSystem::RawSerialize(next)).size();
    // Covers each possible cut, from no byte written to all but the last, and after each one the
    // old save must be both unchanged and loadable.
    for (std::size_t k = 0; k < size; ++k) {
      engine::AtomicFile::SetWriter(FailingAfter(k));
      EXPECT_THROW(SaveSystem::Save(next, compressed), SaveError) << "failing after " << k << " bytes";
      // Comes before the assertions, which may leave the test early.
      engine::AtomicFile::ResetWriter();
      ASSERT_EQ(Read(SaveSystem::GetSavePath()), previous) << "failing after " << k << " bytes";
      ASSERT_EQ(SaveSystem::Load(compressed), Played()) << "failing after " << k << " bytes";
    }
    engine::AtomicFile::SetWriter(FailingAfter(size));  // room for exactly the whole file
    SaveSystem::Save(next, compressed);
    engine::AtomicFile::ResetWriter();
    EXPECT_EQ(SaveSystem::Load(compressed), next);
  }
}

TEST_F(SaveSystemTest, AnUnreadableFileIsMovedAsideAndNeverOverwritten) {
  const fs::path path = SaveSystem::GetSavePath();
  std::vector<fs::path> asides;
  // The second text starts with the two bytes that open a gzip file, so damage is tried both in
  // something that looks compressed and in something that does not.
  for (const std::string garbage : {"not a save", "\x1f\x8b broken gzip"}) {
    Write(path, garbage);
    const SaveSystem::LoadResult result = SaveSystem::TryLoad();
    ASSERT_EQ(result.m_status, SaveSystem::LoadStatus::UNREADABLE);

    engine::LogCapture capture;
    const fs::path aside = SaveSystem::MoveAside(result.m_error);
    EXPECT_EQ(aside.parent_path(), m_folder);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check; the rest of the name is free to vary.
    EXPECT_EQ(aside.filename().string().rfind("config.yox.unreadable-", 0), 0u) << aside;
    EXPECT_EQ(Read(aside), garbage);
    EXPECT_FALSE(SaveSystem::HasSave());
    const std::vector<std::string> errors = capture.Messages(engine::LogChannel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    // The single error line must tell where the file went and why it could not be read, as the
    // save path itself no longer shows either.
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(result.m_error), std::string::npos) << errors[0];

    // With the damaged file out of the way, saving and loading work as on a first start, and the
    // file set aside keeps its content.
    SaveSystem::Save(Played());
    EXPECT_EQ(SaveSystem::Load(), Played());
    asides.push_back(aside);
  }
  // Both moves fall within the same second more often than not: the second keeps its own name.
  EXPECT_NE(asides[0], asides[1]);
  EXPECT_EQ(Read(asides[0]), "not a save");
}

// The cap holds for the file in either form, and for what is kept in place: only damage is set aside.
TEST_F(SaveSystemTest, OnlyARegularFileWithinTheCapIsLoadedAndNothingBlocks) {
  const std::string plain = SaveSystem::RawSerialize(Played());
  // Padding inside the document: the plain form stays a valid save, only its size changes.
  const auto padded = [&](std::size_t size) {
    // Spaces between elements do not change the record, so the size can be set to the exact byte
    // while the content stays equal to Played().
    std::string text = plain;
    text.insert(text.find("<hardCurrency>"), std::string(size - plain.size(), ' '));
    return text;
  };
  // The first two rows differ by a single byte on either side of the cap. The last two would hang
  // a careless loader: opening a FIFO for reading waits for a writer, and /dev/zero never reaches
  // an end. Both must come back as UNREADABLE.
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    SaveSystem::LoadStatus status;
  } cases[] = {
      {"a plain save at the cap", [&](const fs::path& p) { Write(p, padded(SaveSystem::MAX_FILE_BYTES)); },
       SaveSystem::LoadStatus::LOADED},
      {"a plain save past the cap", [&](const fs::path& p) { Write(p, padded(SaveSystem::MAX_FILE_BYTES + 1)); },
       SaveSystem::LoadStatus::UNREADABLE},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, SaveSystem::LoadStatus::UNREADABLE},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       SaveSystem::LoadStatus::UNREADABLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed before each row, because mkfifo and create_symlink fail on an existing path. Removing
    // a link takes away the link and not the device it points to.
    fs::remove(SaveSystem::GetSavePath());
    c.make(SaveSystem::GetSavePath());
    const SaveSystem::LoadResult loaded = SaveSystem::TryLoad(false);
    EXPECT_EQ(loaded.m_status, c.status) << loaded.m_error;
    if (c.status == SaveSystem::LoadStatus::LOADED) {
      EXPECT_EQ(loaded.m_gameState, Played());
    } else {
      EXPECT_NE(loaded.m_error.find(SaveSystem::GetSavePath().string()), std::string::npos) << loaded.m_error;
    }
  }
}

TEST_F(SaveSystemTest, ARecordTooLargeToLoadIsNeverWrittenAndThePreviousFileStays) {
  SaveSystem::Save(Played(), true);
  const std::string before = Read(SaveSystem::GetSavePath());
  GameState huge = Played();
  huge.m_customizationUnlockList->assign(200000, 7);  // about 3 MB as a document, a few kilobytes compressed
  // Identical records compress to very little, so a limit on the file's size alone would let the
  // compressed save through. The limit has to apply to the document before compression, in both
  // forms.
  for (const bool compressed : {true, false}) {
    EXPECT_THROW(SaveSystem::Save(huge, compressed), SaveError) << (compressed ? "compressed" : "plain");
    EXPECT_EQ(Read(SaveSystem::GetSavePath()), before);
  }
}

TEST_F(SaveSystemTest, ASaveThatMayNotBeReadIsRefusedNotDamaged_NeedsANonRootUser) {
  // File permissions do not stop the superuser from reading, so the refusal cannot be produced
  // there.
  if (::geteuid() == 0) GTEST_SKIP() << "needs a non-root user: the superuser reads every file";
  SaveSystem::Save(Played(), true);
  fs::permissions(SaveSystem::GetSavePath(), fs::perms::none);
  const SaveSystem::LoadResult loaded = SaveSystem::TryLoad();
  fs::permissions(SaveSystem::GetSavePath(), fs::perms::owner_read | fs::perms::owner_write);
  // A file that may not be opened says nothing about its content, so it gets a status apart from
  // UNREADABLE, the one that leads to moving a file aside.
  EXPECT_EQ(loaded.m_status, SaveSystem::LoadStatus::REFUSED);
  EXPECT_NE(loaded.m_error.find("permission denied"), std::string::npos) << loaded.m_error;
}

}  // namespace
}  // namespace game
