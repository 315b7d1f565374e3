// Feeds any bytes to the save loader under both settings. Whatever loads must load the same under
// either setting, and must write back a document that reads to the same bytes again, in both forms,
// before and after it is fitted to the shipped catalogue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "game/progression/CatalogueLoader.h"
#include "game/progression/SaveError.h"
#include "game/progression/SaveSystem.h"

namespace {

// The loader logs what it repairs; a fuzzing run would drown in it.
class SilentSink : public engine::LogSink {
public:
  void Write(const engine::LogEntry&) override {}
};

const game::Catalogue& Shipped() {
  static const game::Catalogue catalogue = [] {
    static SilentSink sink;
    engine::Log::SetSink(&sink);
    return game::CatalogueLoader::Load(BLADEWOOD_CATALOGUE);
  }();
  return catalogue;
}

std::optional<game::GameState> TryDeserialize(std::string_view bytes, bool useObfuscation) {
  try {
    return game::SaveSystem::Deserialize(bytes, useObfuscation);
  } catch (const game::SaveError&) {
    return std::nullopt;
  }
}

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireStableWriting(const game::GameState& state) {
  const std::string plain = game::SaveSystem::RawSerialize(state);
  Require(game::SaveSystem::RawSerialize(game::SaveSystem::RawDeserialize(plain)) == plain);
  const std::string compressed = game::SaveSystem::ObfuscateSerialize(state);
  Require(game::SaveSystem::RawSerialize(game::SaveSystem::ObfucateDeserialize(compressed)) == plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::Catalogue& catalogue = Shipped();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::optional<game::GameState> state = TryDeserialize(bytes, true);
  const std::optional<game::GameState> other = TryDeserialize(bytes, false);
  Require(state.has_value() == other.has_value());
  if (!state) return 0;
  Require(game::SaveSystem::RawSerialize(*state) == game::SaveSystem::RawSerialize(*other));

  RequireStableWriting(*state);
  state->ReconcileWithCatalogue(*catalogue.m_shopData, *catalogue.m_upgradeData);
  RequireStableWriting(*state);
  // Fitting is complete in one pass.
  Require(!state->ReconcileWithCatalogue(*catalogue.m_shopData, *catalogue.m_upgradeData));
  return 0;
}
