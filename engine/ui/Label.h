#pragma once
// Label: a text. With rich text on (the default) its text is parsed once per change into plain
// text and styled runs (see RichTextParser for the tags); the renderer draws the runs, laid out in
// the rectangle by the alignment. Setting the same text again does nothing, and a new text reuses
// the label's buffers: no allocation once their capacity suffices. Every change of what the layout
// depends on (text, style, font size, colour, alignment) takes a new layout stamp, unique across all
// labels of the process, so a renderer may keep the laid-out text until the stamp moves. Hears
// nothing, raises nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextRun.h"

namespace engine {

class Label : public Graphic {
public:
  Label();

  enum class HorizontalAlignment { LEFT, CENTER, RIGHT };
  enum class VerticalAlignment { TOP, MIDDLE, BOTTOM };

  const std::string& Text() const { return m_text; }  // as set, tags included
  void SetText(std::string_view text);
  const std::string& PlainText() const { return m_plainText; }  // what is shown: tags removed
  const std::vector<TextRun>& Runs() const { return m_runs; }
  std::string_view RunText(const TextRun& run) const;  // the run's part of PlainText()

  bool RichText() const { return m_richText; }
  void SetRichText(bool richText);
  float FontSize() const { return m_fontSize; }  // canvas units
  void SetFontSize(float size);
  bool Bold() const { return m_bold; }  // the style outside any <b>
  void SetBold(bool bold);
  bool Italic() const { return m_italic; }
  void SetItalic(bool italic);
  HorizontalAlignment GetHorizontalAlignment() const { return m_horizontalAlignment; }
  VerticalAlignment GetVerticalAlignment() const { return m_verticalAlignment; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

  std::uint64_t ParseCount() const { return m_parseCount; }  // times the text was parsed (tests)
  // Changes whenever the drawn text could change (not with the tint: renderers apply it at drawing).
  std::uint64_t LayoutStamp() const { return m_layoutStamp; }

protected:
  void OnColorChanged() override;

private:
  void Reparse();
  void TakeNewStamp();

  std::string m_text;
  std::string m_plainText;
  std::vector<TextRun> m_runs;
  RichTextParser m_parser;
  bool m_richText = true;
  float m_fontSize = 36.0f;
  bool m_bold = false;
  bool m_italic = false;
  HorizontalAlignment m_horizontalAlignment = HorizontalAlignment::LEFT;
  VerticalAlignment m_verticalAlignment = VerticalAlignment::TOP;
  std::uint64_t m_parseCount = 0;
  std::uint64_t m_layoutStamp = 0;  // set on construction and on every change
};

}  // namespace engine
