#pragma once
// TextLayoutCache: labels laid out into glyph quads by a FontMetrics (styled runs, alignment, word
// wrap at the last space, line feeds), and kept: a label is laid out again only when its layout
// stamp, its rectangle's size, the canvas scale or the metrics changed. The UISystem owns one and
// the draw lists read it. Its CACHED_LABELS slots (room for LABEL_QUADS glyphs each) are made on
// first use. A label keeps its slot while it lives; once every slot is taken, a new label takes the
// slot of the one drawn longest ago (a closed screen's). So a frame allocates nothing, unless a
// label shows more glyphs than its slot had room for (that slot then keeps the room) or one frame
// draws more labels than there are slots (the cache grows).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Rect.h"

namespace engine {

class Label;

class TextLayoutCache {
public:
  static constexpr std::size_t CACHED_LABELS = 256;  // the game has about 50 labels
  static constexpr std::size_t LABEL_QUADS = 32;
  static constexpr std::size_t MAX_GLYPHS = 4096;  // of one label; further glyphs are not laid out

  // A glyph of a laid-out label, from its rectangle's top-left corner (pixels, y down), in its run's colour.
  struct GlyphQuad {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    std::uint32_t glyph = 0;  // GlyphMetrics::id
    Color color;
  };

  explicit TextLayoutCache(const FontMetrics& metrics) : m_metrics(&metrics) {}

  const FontMetrics& Metrics() const { return *m_metrics; }
  void SetMetrics(const FontMetrics& metrics);  // another font: every label is laid out afresh

  // The label's quads in a rectangle of that size at that scale (screen pixels per canvas unit),
  // laid out now if anything they depend on changed. Valid until the next call.
  std::span<const GlyphQuad> Quads(const Label& label, const Rect& rect, float scale);
  void NextFrame() { ++m_frame; }  // labels not asked for since are the first to give up their slots

  std::uint64_t LayoutCount() const { return m_layoutCount; }  // labels laid out (tests)
  std::size_t CachedLayouts() const { return m_index.size(); }  // labels with a kept layout

private:
  struct PlacedGlyph {
    float x = 0.0f;  // pixels from the line's start
    const GlyphMetrics* glyph = nullptr;
    float scale = 1.0f;
    Color color;
  };
  struct Line {
    std::size_t first = 0;  // index into m_placed
    float width = 0.0f;
  };
  // What a label looked like when it was laid out. The label may be gone: its address is only
  // compared, and a label made at the same address has another stamp, so it is laid out afresh.
  struct Layout {
    const Label* label = nullptr;
    std::uint64_t stamp = 0;
    float width = -1.0f, height = -1.0f, scale = 0.0f;
    std::uint64_t lastUsed = 0;  // frame number
    std::vector<GlyphQuad> quads;
  };
  struct Entry {  // of m_index: found by a binary search, no allocation
    const Label* label = nullptr;
    std::uint32_t slot = 0;
  };

  void LayOut(const Label& label, const Rect& rect, float scale, Layout& layout);
  Layout& LayoutOf(const Label& label);  // its slot, taken on first use
  std::uint32_t TakeSlot();
  std::vector<Entry>::iterator IndexAt(const Label* label);

  const FontMetrics* m_metrics;
  std::vector<Layout> m_layouts;  // the slots; those in use are the first m_index.size()
  std::vector<Entry> m_index;     // sorted by label address
  std::vector<PlacedGlyph> m_placed;
  std::vector<Line> m_lines;
  std::uint64_t m_frame = 1;
  std::uint64_t m_layoutCount = 0;
};

}  // namespace engine
