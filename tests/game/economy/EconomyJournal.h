/*
 * Turns static economy events into text as they are raised. The flags choose which groups of
 * handlers OnEnabled subscribes, and every handler appends one entry to the same journal, so the
 * order between different managers is kept. Gauge levels and run figures are also stored as
 * values, for checks that the text is too coarse for. Tests set the flags, load the scene, act,
 * compare, and call Clear between steps.
 */
#pragma once
// A component that hears the economy's events like the HUD, the sound map and the game-over screen do,
// and writes each one into a journal as "Event(arguments)", so tests can check their exact order.
// A run's figures are written as "OnComputedCurrency(score S, best B, gained G, computed C)" and kept whole.
// Numbers are written with up to six significant digits: 0.4, 2, 4.5.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/SessionData.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/economy/ScoreValue.h"
#include "support/NamedClips.h"

namespace game::testing {

// Uses the default stream format, which drops trailing zeros where std::to_string would give
// "2.000000". Large values switch to exponent form: 1234567 becomes "1.23457e+06", so expected
// strings for high scores must allow for that.
inline std::string Num(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

class EconomyJournal : public engine::Component {
public:
  std::vector<std::string> journal;
  // Keeps the full float beside each gauge entry: a level of one third appears in the journal only
  // as 0.333333.
  std::vector<float> gaugeLevels;
  // Holds copies, so a run's figures stay readable after the event has returned.
  std::vector<SessionData> computed;
  // Set before the scene loads.
  bool hearCombo = true;         // the combo counter's three events
  // Has no effect while hearCombo is false, because it is tested inside that branch. Turn it off
  // to keep the score and break events without an entry for each combo change.
  bool hearComboChanged = true;  // OnComboChanged, when hearCombo
  bool hearScore = true;         // the score manager's five events
  // Off by default, like the currency group, so a test that wants these entries must ask for them.
  bool hearAmounts = false;      // ScoreValue.OnScoreAmountGained
  bool hearCurrency = false;     // the currency manager's seven events

  // Empties all three lists together, so the nth gauge level still belongs to the nth gauge entry.
  // Flags and subscriptions are untouched and recording goes on.
  void Clear() {
    journal.clear();
    gaugeLevels.clear();
    computed.clear();
  }

protected:
  // The flags are read only here, so changing one later neither adds nor removes a handler by
  // itself.
  void OnEnabled() override {
    if (hearAmounts) Listen<&EconomyJournal::Amount>(ScoreValue::OnScoreAmountGained);
    if (hearCombo) {
      if (hearComboChanged) Listen<&EconomyJournal::ComboChanged>(ComboManager::OnComboChanged);
      Listen<&EconomyJournal::ComboScore>(ComboManager::OnBroadcastedComboScore);
      Listen<&EconomyJournal::ComboBreak>(ComboManager::OnComboBreak);
    }
    if (hearScore) {
      Listen<&EconomyJournal::ScoreChanged>(ScoreManager::OnScoreChanged);
      Listen<&EconomyJournal::MultiplierChanged>(ScoreManager::OnMultiplierChanged);
      Listen<&EconomyJournal::MultiplierSound>(ScoreManager::OnMultiplierChangedSFX);
      Listen<&EconomyJournal::Gauge>(ScoreManager::OnBroadcastedComboGaugeLevel);
      Listen<&EconomyJournal::FinalScore>(ScoreManager::OnBroadcastedScore);
    }
    if (hearCurrency) {
      Listen<&EconomyJournal::CurrencyChanged>(CurrencyManager::OnCurrencyChanged);
      Listen<&EconomyJournal::ItemBought>(CurrencyManager::OnItemBought);
      Listen<&EconomyJournal::UpgradeBought>(CurrencyManager::OnUpgradeBought);
      Listen<&EconomyJournal::BasicUpgradeBought>(CurrencyManager::OnBasicUpgradeBought);
      Listen<&EconomyJournal::NotEnoughMoney>(CurrencyManager::OnNotEnoughMoneyToBuy);
      Listen<&EconomyJournal::Spent>(CurrencyManager::OnAnyCurrencySpentSFX);
      Listen<&EconomyJournal::Computed>(CurrencyManager::OnComputedCurrency);
    }
  }

private:
  void Amount(float amount) { journal.push_back("OnScoreAmountGained(" + Num(amount) + ")"); }
  // The count is printed as an integer and the value through Num, so 3 and 1.5 give
  // "OnComboChanged(3, 1.5)".
  void ComboChanged(std::int32_t combo, float value) {
    journal.push_back("OnComboChanged(" + std::to_string(combo) + ", " + Num(value) + ")");
  }
  void ComboScore(std::int32_t combo, float value) {
    journal.push_back("OnBroadcastedComboScore(" + std::to_string(combo) + ", " + Num(value) + ")");
  }
  // Events without arguments are written as the bare name, with no empty brackets.
  void ComboBreak() { journal.push_back("OnComboBreak"); }
  // Records both the text sent for display and the number behind it, so a test notices when the
  // two disagree.
  void ScoreChanged(const std::string& text, float score) {
    journal.push_back("OnScoreChanged(" + text + ", " + Num(score) + ")");
  }
  void MultiplierChanged(const std::string& text, float multiplier) {
    journal.push_back("OnMultiplierChanged(" + text + ", " + Num(multiplier) + ")");
  }
  // The clip is written by name, which lets a test expect a readable string instead of comparing
  // references.
  void MultiplierSound(const engine::Ref<const engine::AudioClip>& sfx) {
    journal.push_back("OnMultiplierChangedSFX(" + testing_support::ClipName(sfx) + ")");
  }
  void Gauge(float level) {
    gaugeLevels.push_back(level);
    journal.push_back("OnBroadcastedComboGaugeLevel(" + Num(level) + ")");
  }
  void FinalScore(const std::string& text, float score) {
    journal.push_back("OnBroadcastedScore(" + text + ", " + Num(score) + ")");
  }
  void CurrencyChanged(std::int32_t amount) { journal.push_back("OnCurrencyChanged(" + std::to_string(amount) + ")"); }
  void ItemBought(std::int32_t id) { journal.push_back("OnItemBought(" + std::to_string(id) + ")"); }
  void UpgradeBought(std::int32_t id) { journal.push_back("OnUpgradeBought(" + std::to_string(id) + ")"); }
  void BasicUpgradeBought(std::int32_t id) { journal.push_back("OnBasicUpgradeBought(" + std::to_string(id) + ")"); }
  void NotEnoughMoney() { journal.push_back("OnNotEnoughMoneyToBuy"); }
  void Spent() { journal.push_back("OnAnyCurrencySpentSFX"); }
  // Both lists grow together here, so computed holds one record for each "OnComputedCurrency"
  // entry since the last Clear.
  void Computed(const SessionData& run) {
    computed.push_back(run);
    // Scores pass through Num and may be shortened, while currency amounts keep all their digits.
    // Scores 55 and 60 with 10 gained and 65 computed give "OnComputedCurrency(score 55, best 60,
    // gained 10, computed 65)".
    journal.push_back("OnComputedCurrency(score " + Num(run.CurrentScore()) + ", best " + Num(run.BestScore()) +
                      ", gained " + std::to_string(run.GainedCurrency()) + ", computed " +
                      std::to_string(run.ComputedCurrency()) + ")");
  }
};

}  // namespace game::testing
