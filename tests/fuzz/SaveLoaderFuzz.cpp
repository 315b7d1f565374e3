// Feeds any bytes, up to the decompression cap, to the save loader under both settings. Whatever
// loads must load the same under either setting and, written back in either form, read again as
// the same record in the same bytes, before and after it is fitted to the shipped catalogue; a
// record too large for the compressed form's cap is refused by its writer.
// Whatever is refused says why in both forms, in a message of bounded length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/content/CatalogueLoader.h"
#include "game/progression/Gzip.h"
#include "game/progression/SaveError.h"
#include "game/progression/SaveSystem.h"
#include "support/FuzzChecks.h"

namespace {

using fuzz::FuzzChecks;

// A hostile file must not flood the log: the reader shows at most a short piece of a bad value.
constexpr std::size_t MAX_ERROR_LENGTH = 1024;

const game::Catalogue& Shipped() {
  static const game::Catalogue catalogue = [] {
    FuzzChecks::SilenceLog();
    return app::CatalogueLoader::Load(BLADEWOOD_CATALOGUE);
  }();
  return catalogue;
}

std::optional<game::GameState> TryDeserialize(std::string_view bytes, bool useObfuscation) {
  try {
    return game::SaveSystem::Deserialize(bytes, useObfuscation);
  } catch (const game::SaveError& error) {
    const std::string_view message = error.what();
    FuzzChecks::Require(message.find("compressed form: ") != std::string_view::npos &&
                            message.find("plain form: ") != std::string_view::npos,
                        "a refused save says why in both forms");
    FuzzChecks::Require(message.size() <= MAX_ERROR_LENGTH, "a refusal is short: " + std::string(message.substr(0, 200)));
    return std::nullopt;
  }
}

// The record equals itself only without a NaN best score; the written bytes compare either way.
void RequireSameRecord(const game::GameState& read, const game::GameState& original, const char* form) {
  if (std::isnan(original.m_bestScore)) {
    FuzzChecks::Require(std::isnan(read.m_bestScore), std::string(form) + ": a NaN best score reads back as NaN");
    game::GameState a = read;
    game::GameState b = original;
    a.m_bestScore = b.m_bestScore = 0.0f;
    FuzzChecks::Require(a == b, std::string(form) + ": a written save reads back as the same record");
  } else {
    FuzzChecks::Require(read == original, std::string(form) + ": a written save reads back as the same record");
  }
}

void RequireStableWriting(const game::GameState& state) {
  const std::string plain = game::SaveSystem::RawSerialize(state);
  const game::GameState fromPlain = game::SaveSystem::RawDeserialize(plain);
  RequireSameRecord(fromPlain, state, "plain form");
  FuzzChecks::Require(game::SaveSystem::RawSerialize(fromPlain) == plain, "plain form: the same bytes again");
  if (plain.size() > game::Gzip::MAX_DECOMPRESSED_BYTES) {
    bool refused = false;
    try {
      game::SaveSystem::ObfuscateSerialize(state);
    } catch (const game::SaveError&) {
      refused = true;
    }
    FuzzChecks::Require(refused, "a compressed save the reader would refuse is never written");
    return;
  }
  const game::GameState fromCompressed = game::SaveSystem::ObfucateDeserialize(game::SaveSystem::ObfuscateSerialize(state));
  RequireSameRecord(fromCompressed, state, "compressed form");
  FuzzChecks::Require(game::SaveSystem::RawSerialize(fromCompressed) == plain, "compressed form: the same document");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::Catalogue& catalogue = Shipped();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::optional<game::GameState> state = TryDeserialize(bytes, true);
  const std::optional<game::GameState> other = TryDeserialize(bytes, false);
  FuzzChecks::Require(state.has_value() == other.has_value(), "a save loads under both settings or neither");
  if (!state) return 0;
  FuzzChecks::Require(game::SaveSystem::RawSerialize(*state) == game::SaveSystem::RawSerialize(*other),
                      "a save loads the same under both settings");

  RequireStableWriting(*state);
  state->ReconcileWithCatalogue(*catalogue.m_shopData, *catalogue.m_upgradeData);
  RequireStableWriting(*state);
  FuzzChecks::Require(!state->ReconcileWithCatalogue(*catalogue.m_shopData, *catalogue.m_upgradeData),
                      "fitting to the catalogue is complete in one pass");
  return 0;
}
