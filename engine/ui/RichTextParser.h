#pragma once
// RichTextParser: turns a label's text into plain text and styled runs. The tags are <b>, <i>,
// <color=#RRGGBB>, <color=#RRGGBBAA> and <size=N> (N > 0, decimals allowed), each closed by its own
// end tag (</b>, </i>, </color>, </size>), nested innermost first. Anything else that looks like a
// tag - an unknown or malformed tag, an opening tag never closed, a closing tag that does not close
// the innermost open one - is kept as literal text. Never fails. Its buffers are reused: once their
// capacity suffices a parse allocates nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

class RichTextParser {
public:
  // Room made at construction, so that a label first given a text in the middle of a run (a HUD
  // text that shows up late) parses without allocating: a few runs, twice as many tokens.
  static constexpr std::size_t USUAL_RUNS = 4;

  RichTextParser();

  // The style of text outside every tag.
  struct Defaults {
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 36.0f;
  };

  // Replaces `plain` and `runs` with the parse of `text`; adjacent runs of one style are merged and
  // empty runs left out. With `rich` false the whole text is one literal run.
  void Parse(std::string_view text, bool rich, const Defaults& defaults, std::string& plain,
             std::vector<TextRun>& runs);

private:
  enum class TagKind { BOLD, ITALIC, COLOR, SIZE };
  struct Token {
    std::size_t start = 0;  // bytes into the text
    std::size_t end = 0;
    bool isTag = false;     // a well-formed tag; otherwise literal text
    bool closing = false;
    bool matched = false;   // set when paired with its other half
    TagKind kind = TagKind::BOLD;
    Color color;
    float size = 0.0f;
  };

  void Tokenize(std::string_view text);
  void Match();
  static bool ReadTag(std::string_view tag, Token& token);
  static void Append(std::string_view text, const TextRun& style, std::string& plain, std::vector<TextRun>& runs);

  std::vector<Token> m_tokens;
  std::vector<std::size_t> m_open;  // indices of open tags while matching
  std::vector<TextRun> m_styles;  // the style stack while emitting (offsets unused)
};

}  // namespace engine
