#include "engine/ui/Label.h"

#include <atomic>

namespace engine {

namespace {
// Stamps are shared by every label, so that a label made where a destroyed one lived never
// carries the stamp of the old one's layout.
std::atomic<std::uint64_t> g_nextLayoutStamp{1};
}  // namespace

Label::Label() {
  m_runs.reserve(RichTextParser::USUAL_RUNS);
  TakeNewStamp();
}

void Label::TakeNewStamp() { m_layoutStamp = g_nextLayoutStamp.fetch_add(1, std::memory_order_relaxed); }

void Label::SetText(std::string_view text) {
  if (text == m_text) return;
  m_text.assign(text.data(), text.size());  // keeps the buffer when it is big enough
  Reparse();
}

std::string_view Label::RunText(const TextRun& run) const {
  return std::string_view(m_plainText).substr(run.start, run.length);
}

void Label::SetRichText(bool richText) {
  if (richText == m_richText) return;
  m_richText = richText;
  Reparse();
}

void Label::SetFontSize(float size) {
  if (size == m_fontSize) return;
  m_fontSize = size;
  Reparse();
}

void Label::SetBold(bool bold) {
  if (bold == m_bold) return;
  m_bold = bold;
  Reparse();
}

void Label::SetItalic(bool italic) {
  if (italic == m_italic) return;
  m_italic = italic;
  Reparse();
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  if (horizontal == m_horizontalAlignment && vertical == m_verticalAlignment) return;
  m_horizontalAlignment = horizontal;
  m_verticalAlignment = vertical;
  TakeNewStamp();
}

void Label::OnColorChanged() { Reparse(); }

void Label::Reparse() {
  m_parser.Parse(m_text, m_richText, {m_bold, m_italic, GetColor(), m_fontSize}, m_plainText, m_runs);
  ++m_parseCount;
  TakeNewStamp();
}

}  // namespace engine
