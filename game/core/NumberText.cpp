/*
 * Builds each number's text in one shared string, then hands it to the label. The blank-label
 * check comes first, so nothing is formatted for a missing label.
 */
#include "game/core/NumberText.h"

#include "engine/device/NumberFormat.h"

namespace game {

std::string& NumberText::Scratch() {
  // Built on the first call and kept afterwards; each caller must replace the old text before
  // appending.
  static std::string scratch = [] {
    std::string text;
    // Room for the longest "F2" of a float and any prefix or suffix of the screens.
    text.reserve(engine::NumberFormat::MaxFixedLength(2) + 32);
    return text;
  }();
  return scratch;
}

void NumberText::ShowGeneral(engine::Label* label, float value) {
  if (!label) return;
  std::string& text = Scratch();
  text.clear();
  engine::NumberFormat::AppendGeneral(text, value);
  label->SetText(text);
}

void NumberText::ShowInteger(engine::Label* label, std::int32_t value, std::string_view prefix, std::string_view suffix) {
  if (!label) return;
  std::string& text = Scratch();
  // Assigning drops the previous text, so no clear is needed: prefix "+ " and value 40 give "+
  // 40".
  text.assign(prefix);
  engine::NumberFormat::AppendInteger(text, value);
  text.append(suffix);
  label->SetText(text);
}

void NumberText::ShowFixed(engine::Label* label, float value, int decimals) {
  if (!label) return;
  std::string& text = Scratch();
  text.clear();
  engine::NumberFormat::AppendFixed(text, value, decimals);
  label->SetText(text);
}

}  // namespace game
