/*
 * Turns labels into glyph quads and keeps the result per label. Quads finds the label's slot
 * through an index sorted by address, and runs LayOut when the stamp, size or scale stored in the
 * slot no longer match. LayOut works in two passes over scratch lists shared by all labels: it
 * first places glyphs and breaks lines, then aligns the finished lines and writes the quads. Slots
 * come from TakeSlot, which judges age by the frame number that Quads writes, so NextFrame has to
 * be called between frames for old labels to give way.
 */
#include "engine/ui/TextLayoutCache.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/Label.h"

namespace engine {

namespace {
// Decodes one UTF-8 sequence at `at`, advancing it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  // The lead byte tells how many bytes follow: 0xE2 gives 2. A byte from 0x80 to 0xBF cannot start
  // a sequence and gives -1.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  // The lead byte is already consumed here, so a sequence cut off by the end of the text still
  // moves the caller forward.
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return 0xFFFD;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. For E2
  // 82 AC the value goes 0x2, 0x82, 0x20AC.
  char32_t value = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const unsigned char next = byte(at);
    // The offending byte is not consumed: it is read next as the start of its own character.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    value = (value << 6) | (next & 0x3F);
    ++at;
  }
  return value;
}
}  // namespace

// Metrics are told apart by address, so passing the same object again keeps the layouts.
void TextLayoutCache::SetMetrics(const FontMetrics& metrics) {
  if (&metrics == m_metrics) return;
  m_metrics = &metrics;
  // The cache starts over, as it was made.
  m_index.clear();
  // Slots added by a crowded frame are given back. The remaining ones keep the storage of their
  // quads, and with the index empty TakeSlot hands them out from 0 again.
  if (m_layouts.size() > CACHED_LABELS) m_layouts.resize(CACHED_LABELS);
  for (Layout& layout : m_layouts) {
    layout.label = nullptr;
    layout.stamp = 0;
    layout.lastUsed = 0;
  }
}

// Gives the label's entry or, if it has none, the place where it belongs, so callers compare the
// label before they trust the result.
std::vector<TextLayoutCache::Entry>::iterator TextLayoutCache::IndexAt(const Label* label) {
  return std::lower_bound(m_index.begin(), m_index.end(), label,
                          [](const Entry& entry, const Label* wanted) { return entry.label < wanted; });
}

TextLayoutCache::Layout& TextLayoutCache::LayoutOf(const Label& label) {
  if (m_layouts.empty()) {
    // First use: the slots and the scratch lists, once.
    m_layouts.resize(CACHED_LABELS);
    for (Layout& layout : m_layouts) layout.quads.reserve(LABEL_QUADS);
    m_index.reserve(CACHED_LABELS);
    m_placed.reserve(MAX_GLYPHS);
    m_lines.reserve(MAX_GLYPHS / 4);
  }
  const auto found = IndexAt(&label);
  if (found != m_index.end() && found->label == &label) return m_layouts[found->slot];
  // The slot must be taken before the reference below is made, since TakeSlot may grow m_layouts
  // and move its elements.
  const std::uint32_t slot = TakeSlot();  // may drop an entry of the index
  Layout& layout = m_layouts[slot];
  layout.label = &label;
  layout.stamp = 0;  // no label's: laid out on this use
  // Searched again because an erase in TakeSlot shifts the entries and leaves the earlier iterator
  // invalid.
  m_index.insert(IndexAt(&label), {&label, slot});
  return layout;
}

// The caller must enter the returned slot into the index at once: the number of entries doubles as
// the number of the next free slot.
std::uint32_t TextLayoutCache::TakeSlot() {
  if (m_index.size() < m_layouts.size()) return static_cast<std::uint32_t>(m_index.size());
  const auto oldest = std::min_element(m_layouts.begin(), m_layouts.end(),
                                       [](const Layout& a, const Layout& b) { return a.lastUsed < b.lastUsed; });
  // If even the smallest lastUsed is this frame's, all the others are too, and reusing a slot
  // would make labels evict one another within the frame.
  if (oldest->lastUsed == m_frame) {
    // Every slot's label is drawn in this frame: one slot more, for good.
    m_layouts.emplace_back().quads.reserve(LABEL_QUADS);
    return static_cast<std::uint32_t>(m_layouts.size() - 1);
  }
  // The label drawn longest ago gives its slot up; it is laid out again if it shows again.
  m_index.erase(IndexAt(oldest->label));
  return static_cast<std::uint32_t>(oldest - m_layouts.begin());
}

std::span<const TextLayoutCache::GlyphQuad> TextLayoutCache::Quads(const Label& label, const Rect& rect, float scale) {
  Layout& layout = LayoutOf(label);
  layout.lastUsed = m_frame;
  // The rectangle's position is not compared, as quads are relative to its corner: a label that
  // merely moves keeps its layout.
  if (layout.stamp != label.LayoutStamp() || layout.width != rect.width || layout.height != rect.height || layout.scale != scale) {
    LayOut(label, rect, scale, layout);
  }
  return layout.quads;
}

void TextLayoutCache::LayOut(const Label& label, const Rect& rect, float scale, Layout& layout) {
  ++m_layoutCount;
  layout.stamp = label.LayoutStamp();
  layout.width = rect.width;
  layout.height = rect.height;
  layout.scale = scale;
  layout.quads.clear();
  const float fontPixels = label.FontSize() * scale;
  // The line step follows the label's own font size. A run with a larger size does not push the
  // lines apart.
  const float lineHeight = fontPixels * m_metrics->LineHeight() / FontMetrics::REFERENCE_PIXELS;
  m_placed.clear();
  m_lines.clear();
  // One line exists from the start, so back() is valid below and an empty text counts as one line
  // of zero width.
  m_lines.push_back({0, 0.0f});
  float penX = 0.0f;
  std::size_t lastSpace = SIZE_MAX;  // index of the current line's last space glyph
  for (const TextRun& run : label.Runs()) {
    const FontStyle style = FontMetrics::StyleOf(run.bold, run.italic);
    const float glyphScale = (run.size > 0.0f ? run.size * scale : fontPixels) / FontMetrics::REFERENCE_PIXELS;
    const std::string_view part = label.RunText(run);
    for (std::size_t at = 0; at < part.size();) {
      const char32_t codepoint = NextCodepoint(part, at);
      if (codepoint == '\n') {
        m_lines.back().width = penX;
        m_lines.push_back({m_placed.size(), 0.0f});
        penX = 0.0f;
        lastSpace = SIZE_MAX;
        continue;
      }
      if (m_placed.size() >= MAX_GLYPHS) break;
      const GlyphMetrics& glyph = m_metrics->Glyph(style, codepoint);
      const float advance = glyph.advance * glyphScale;
      Line& line = m_lines.back();
      // A glyph wider than the rectangle stays where it is if it is the first of its line, else an
      // empty line would precede it. Spaces may hang over the edge without causing a wrap.
      if (penX + advance > rect.width && m_placed.size() > line.first && codepoint != ' ') {
        // Wrap at the line's last space if it has one, else before this glyph.
        const std::size_t next = lastSpace != SIZE_MAX ? lastSpace + 1 : m_placed.size();
        // The width stops before the space, so that centred and right-aligned lines ignore it.
        // With width 50 and advances of 10, "ab cdef" wraps at e: the line is 20 wide, c and d
        // move from 30 and 40 to 0 and 10, and the pen goes from 50 to 20.
        line.width = lastSpace != SIZE_MAX ? m_placed[lastSpace].x : penX;
        const float shift = next < m_placed.size() ? m_placed[next].x : penX;
        for (std::size_t i = next; i < m_placed.size(); ++i) m_placed[i].x -= shift;
        penX -= shift;
        // The push may move the lines, so the reference taken above must not be used after it.
        m_lines.push_back({next, 0.0f});
        lastSpace = SIZE_MAX;
      }
      if (codepoint == ' ') lastSpace = m_placed.size();
      m_placed.push_back({penX, &glyph, glyphScale, run.color});
      penX += advance;
    }
  }
  m_lines.back().width = penX;

  // Three lines of 20 in a height of 100 start at 20 for MIDDLE and at 40 for BOTTOM. Text taller
  // than the rectangle gives a negative top and sticks out above it.
  const float total = lineHeight * static_cast<float>(m_lines.size());
  float top = 0.0f;
  switch (label.GetVerticalAlignment()) {
    case Label::VerticalAlignment::TOP: break;
    case Label::VerticalAlignment::MIDDLE: top += (rect.height - total) * 0.5f; break;
    case Label::VerticalAlignment::BOTTOM: top += rect.height - total; break;
  }
  for (std::size_t l = 0; l < m_lines.size(); ++l) {
    const Line& line = m_lines[l];
    const std::size_t end = l + 1 < m_lines.size() ? m_lines[l + 1].first : m_placed.size();
    float left = 0.0f;
    switch (label.GetHorizontalAlignment()) {
      case Label::HorizontalAlignment::LEFT: break;
      case Label::HorizontalAlignment::CENTER: left += (rect.width - line.width) * 0.5f; break;
      case Label::HorizontalAlignment::RIGHT: left += rect.width - line.width; break;
    }
    const float lineTop = top + lineHeight * static_cast<float>(l);
    for (std::size_t i = line.first; i < end; ++i) {
      const PlacedGlyph& placed = m_placed[i];
      const GlyphMetrics& glyph = *placed.glyph;
      // Blank or transparent glyphs have already moved the pen, so leaving out their quads does
      // not close the gap.
      if (glyph.width <= 0.0f || placed.color.a <= 0.0f) continue;
      layout.quads.push_back({left + placed.x, lineTop, glyph.width * placed.scale, glyph.height * placed.scale, glyph.id, placed.color});
    }
  }
}

}  // namespace engine
