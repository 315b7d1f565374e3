/*
 * Holds a data folder in memory as file names and bytes, loads it through the content loader and
 * checks the outcome. Content that is accepted must meet the conditions tested in
 * RequireBuildable; a refusal must point at a field of a held file or at a known file that is
 * absent. The reading mode chosen at construction decides whether a load starts from the texts or
 * from documents parsed as each file was put in. Only with texts is the load also compared with
 * the loader's fault-collecting check. The folder starts with the shipped files, and callers
 * replace or remove them before LoadAndCheck.
 */
#include "support/ContentFolder.h"

#include <algorithm>

#include "app/content/SoundsLoader.h"
#include "engine/data/DataError.h"
#include "support/FuzzChecks.h"

namespace fuzz {

namespace {

using Require = FuzzChecks;

void RequireBuildable(const app::Content& content) {
  Require::Require(!content.enemyKinds.empty(), "accepted content has an enemy kind");
  for (const app::Content::EnemyKind& kind : content.enemyKinds) {
    Require::Require(!kind.limbs.empty() && kind.poolSize >= 1 && kind.brokenApartPoolSize >= 1,
                     "every enemy kind has limbs and pools");
  }
  Require::Require(!content.playerBrokenApart.limbs.empty(), "the player breaks into limbs");
  Require::Require(!content.spawning.spawnPoints.empty(), "accepted content has a spawn point");
  for (const app::Content::SpawnPoint& point : content.spawning.spawnPoints) {
    // The kind is an index into enemyKinds: with three kinds, 0 to 2 pass and 3 fails.
    Require::Require(point.enemyKind < content.enemyKinds.size(), "a spawn point's kind is an enemy kind");
  }
  Require::Require(content.spawning.minBracketSize >= 1 &&
                       content.spawning.maxBracketSize > content.spawning.minBracketSize &&
                       content.spawning.bracketsToCut >= 0 &&
                       content.spawning.bracketsToCut <= static_cast<int>(content.spawning.spawnPoints.size()),
                   "the spawner's brackets fit the spawn points");
  Require::Require(!content.scoringTable.empty() && content.scoringTable.front().m_comboThreshold > 0,
                   "the scoring table starts above 0");
  // Each row is compared with the one before, so equal thresholds fail too: 5, 10, 10 stops at i =
  // 2. With the first above 0, this makes every threshold positive.
  for (std::size_t i = 1; i < content.scoringTable.size(); ++i) {
    Require::Require(content.scoringTable[i].m_comboThreshold > content.scoringTable[i - 1].m_comboThreshold,
                     "scoring thresholds ascend");
  }
  Require::Require(content.road.parts.size() >= 2, "the road has two parts or more");
  const app::Content::Levels& levels = content.levels;
  // The loop counts levels from 1: with three levels, 1 to 3 pass, while 0 and 4 fail.
  Require::Require(!levels.levels.empty() && levels.loop >= 1 && levels.loop <= static_cast<int>(levels.levels.size()),
                   "the level sequence has a level and loops within it");
  for (const app::Content::Level& level : levels.levels) {
    Require::Require(!level.enemies.empty(), "every level has an enemy");
    for (const app::Content::LevelEnemy& enemy : level.enemies) {
      Require::Require(enemy.enemyKind < content.enemyKinds.size() && !enemy.speedByLevel.Empty(),
                       "a level enemy's kind is an enemy kind and it has a speed");
    }
  }
  Require::Require(static_cast<bool>(content.defaultWeaponModel) && content.defaultWeaponModel->IsFree(),
                   "the weapon has a free model to hold");
  for (const auto& category : content.catalogue.m_shopData->m_shopCategories) {
    for (const auto& item : category.m_content) {
      const auto* model = dynamic_cast<const game::WeaponModelData*>(item.get());
      // The shop also lists items of other types; the cast gives null for them and they are passed
      // over.
      if (!model) continue;
      Require::Require(model->m_weaponModel != nullptr,
                       "every weapon model of the shop has its look");
      // An empty key means the model asks for no sound; only a key that is set must have led to a
      // clip.
      Require::Require(model->m_weaponShopSFXKey.empty() || static_cast<bool>(model->m_weaponShopSFX),
                       "every weapon model's sound is a clip");
    }
  }
  const app::Content::Sounds& sounds = content.sounds;
  Require::Require(!sounds.enemyLightHits.empty() && !sounds.enemyHeavyHits.empty(), "both landing lists have a clip");
  // Their lengths are checked from the recipes: the clips are not made here.
  Require::Require(sounds.firstStageMusic && sounds.secondStageMusic, "both stages have a track");
}

}  // namespace

// The mode is set before the first Put, which reads it to decide whether to parse.
ContentFolder::ContentFolder(Reading reading) : m_reading(reading) {
  for (const auto& [name, text] : app::ContentLoader::ReadFolder(BLADEWOOD_CONTENT_DIR)) Put(name, text);
}

// Replaces what was held under the name. When parsing once, only this file is parsed again and the
// other documents stay as they were.
void ContentFolder::Put(const std::string& name, std::string_view bytes) {
  m_texts[name] = std::string(bytes);
  if (m_reading == Reading::PARSED_ONCE) m_documents[name] = app::ContentLoader::Parse(bytes, name);
}

// Both maps are emptied together, so neither form keeps a file the other has lost.
void ContentFolder::RemoveAll() {
  m_texts.clear();
  m_documents.clear();
}

// A designer's check of the same texts, which reads on past faults: it finds the load's first fault
// (or none when the load accepts them), and every fault it finds names a field of a file.
static void RequireTheCheckAgrees(const app::ContentLoader::Texts& texts, const engine::DataError* loadFault) {
  const app::ContentLoader::Check check = app::ContentLoader::CheckTexts(texts, "");
  Require::Require(check.values.size() == check.faults.size(), "the check gives a value (or none) per fault");
  if (!loadFault) {
    // The message is built even when the check passes, so front() must not be reached on an empty
    // list.
    Require::Require(check.faults.empty(), "the check finds no fault in what the load accepts (" +
                                               (check.faults.empty() ? std::string() : check.faults.front().what()) + ")");
    return;
  }
  // File and path must be equal, but the check's reason may run on after the load's, so only its
  // beginning is compared.
  const bool found = std::any_of(check.faults.begin(), check.faults.end(), [loadFault](const engine::DataError& fault) {
    return fault.File() == loadFault->File() && fault.Path() == loadFault->Path() && fault.Reason().rfind(loadFault->Reason(), 0) == 0;
  });
  Require::Require(found, std::string("the check finds the load's fault (") + loadFault->what() + ")");
  for (const engine::DataError& fault : check.faults) {
    // A fault in an absent file has no text in which to look for its field.
    if (texts.count(fault.File()) != 0) Require::RequireNamedField(fault, texts);
  }
}

void ContentFolder::LoadAndCheck() const {
  try {
    // An empty folder path: the errors name the files as the texts do.
    constexpr app::SoundsLoader::Clips SILENT = app::SoundsLoader::Clips::SILENT;
    RequireBuildable(m_reading == Reading::PARSED_ONCE ? app::ContentLoader::Read(m_documents, "", SILENT)
                                                       : app::ContentLoader::Read(m_texts, "", SILENT));
    if (m_reading == Reading::TEXTS) RequireTheCheckAgrees(m_texts, nullptr);
  } catch (const engine::DataError& error) {
    if (m_reading == Reading::TEXTS) RequireTheCheckAgrees(m_texts, &error);
    // The texts are kept in both modes, so a missing name here means the file was absent from the
    // folder. Such an error must name a file the loader knows and carry no field path.
    if (m_texts.count(error.File()) == 0) {
      const auto& names = app::ContentLoader::FILE_NAMES;
      const bool known = std::find(names.begin(), names.end(), error.File()) != names.end();
      FuzzChecks::Require(known && error.Path().empty() && error.Reason().rfind("cannot be opened", 0) == 0,
                          std::string("an absent file is named as such (") + error.what() + ")");
      return;
    }
    FuzzChecks::RequireNamedField(error, m_texts);
  }
}

}  // namespace fuzz
