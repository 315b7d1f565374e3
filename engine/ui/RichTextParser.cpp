/*
 * Splits marked-up text into literal and tag tokens, pairs the tags, then emits plain text with a
 * run for each stretch of one style. Parse drives the passes in a fixed order: Tokenize fills
 * m_tokens, Match marks the pairs in it, and the last loop reads those marks while m_styles tracks
 * the style in force. The tokens cover the text without gaps, so whatever is not a matched tag is
 * copied back byte for byte.
 */
#include "engine/ui/RichTextParser.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA", nothing else.
bool ReadColor(std::string_view value, Color& color) {
  // The length check also keeps value[i + 1] in range, as the characters after '#' then come in
  // pairs. "#FF8000" gives 255, 128 and 0, so 1.0, about 0.502 and 0.0, and alpha keeps its 1.0.
  if ((value.size() != 7 && value.size() != 9) || value[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
    const int high = HexDigit(value[i]);
    const int low = HexDigit(value[i + 1]);
    if (high < 0 || low < 0) return false;
    channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Digits with an optional fraction, above 0.
bool ReadSize(std::string_view value, float& size) {
  // Asking for a leading digit turns away "-5", "inf" and "nan", which from_chars would accept.
  if (value.empty() || value[0] < '0' || value[0] > '9') return false;
  float parsed = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed, std::chars_format::fixed);
  // The whole value must be consumed: "12px" stops at 'p' and, in fixed format, "1e3" stops at
  // 'e', so both are refused.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(parsed) || parsed <= 0.0f) return false;
  size = parsed;
  return true;
}

// Leaves out start and length, which TextRun's own == would compare.
bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
}

}  // namespace

// On false the token may be half filled; Tokenize then drops it and keeps the '<' as text.
bool RichTextParser::ReadTag(std::string_view tag, Token& token) {
  token.closing = !tag.empty() && tag[0] == '/';
  if (token.closing) tag.remove_prefix(1);
  if (tag == "b") {
    token.kind = TagKind::BOLD;
  } else if (tag == "i") {
    token.kind = TagKind::ITALIC;
  } else if (token.closing && tag == "color") {
    token.kind = TagKind::COLOR;
  } else if (token.closing && tag == "size") {
    token.kind = TagKind::SIZE;
  } else if (!token.closing && tag.starts_with("color=")) {
    token.kind = TagKind::COLOR;
    return ReadColor(tag.substr(6), token.color);
  } else if (!token.closing && tag.starts_with("size=")) {
    token.kind = TagKind::SIZE;
    return ReadSize(tag.substr(5), token.size);
  } else {
    return false;
  }
  return true;
}

RichTextParser::RichTextParser() {
  m_tokens.reserve(2 * USUAL_RUNS);
  m_open.reserve(USUAL_RUNS);
  m_styles.reserve(USUAL_RUNS + 1);  // the base style under the open tags
}

void RichTextParser::Tokenize(std::string_view text) {
  m_tokens.clear();
  std::size_t literalStart = 0;
  std::size_t i = 0;
  const auto flushLiteral = [&](std::size_t end) {
    if (end <= literalStart) return;
    Token literal;
    literal.start = literalStart;
    literal.end = end;
    m_tokens.push_back(literal);
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // A tag ends at the first '>'; a '<' before it means this '<' was plain text.
    const std::size_t close = text.find_first_of("<>", i + 1);
    Token tag;
    tag.start = i;
    tag.end = close + 1;
    tag.isTag = true;
    // In "a<<b>c" the first '<' meets another '<' and stays text, so the tokens are "a<", the tag
    // <b> and "c". With npos, tag.end has wrapped to 0, but the token is then never stored.
    if (close != std::string_view::npos && text[close] == '>' && ReadTag(text.substr(i + 1, close - i - 1), tag)) {
      flushLiteral(i);
      m_tokens.push_back(tag);
      i = close + 1;
      literalStart = i;
    } else {
      ++i;
    }
  }
  flushLiteral(text.size());
}

// Only the innermost open tag can be closed. In "<b><i>x</b>" the </b> finds <i> on top of m_open,
// so nothing is paired and the whole text comes out as written.
void RichTextParser::Match() {
  m_open.clear();
  for (std::size_t i = 0; i < m_tokens.size(); ++i) {
    Token& token = m_tokens[i];
    if (!token.isTag) continue;
    if (!token.closing) {
      m_open.push_back(i);
    } else if (!m_open.empty() && m_tokens[m_open.back()].kind == token.kind) {
      m_tokens[m_open.back()].matched = true;
      token.matched = true;
      m_open.pop_back();
    }
    // A closing tag that closes nothing stays unmatched: literal text.
  }
}

void RichTextParser::Append(std::string_view text, const TextRun& style, std::string& plain,
                            std::vector<TextRun>& runs) {
  if (text.empty()) return;
  // The pieces around an unmatched tag share its style, so they join into one run here.
  if (!runs.empty() && SameStyle(runs.back(), style) && runs.back().start + runs.back().length == plain.size()) {
    runs.back().length += text.size();
  } else {
    TextRun run = style;
    run.start = plain.size();
    run.length = text.size();
    runs.push_back(run);
  }
  plain.append(text);
}

void RichTextParser::Parse(std::string_view text, bool rich, const Defaults& defaults, std::string& plain,
                           std::vector<TextRun>& runs) {
  // The output is emptied before text is read, so text must not be a view into plain.
  plain.clear();
  runs.clear();
  const TextRun base{0, 0, defaults.bold, defaults.italic, defaults.color, defaults.size};
  if (!rich) {
    Append(text, base, plain, runs);
    return;
  }
  Tokenize(text);
  Match();
  m_styles.clear();
  m_styles.push_back(base);
  for (const Token& token : m_tokens) {
    if (!token.isTag || !token.matched) {
      Append(text.substr(token.start, token.end - token.start), m_styles.back(), plain, runs);
      continue;
    }
    if (token.closing) {
      m_styles.pop_back();  // matched, so never the base
      continue;
    }
    // Starting from the enclosing style makes nested tags add up: "<b>x<i>y</i></b>" yields "xy",
    // with x bold at 0 and y bold italic at 1.
    TextRun style = m_styles.back();
    switch (token.kind) {
      case TagKind::BOLD: style.bold = true; break;
      case TagKind::ITALIC: style.italic = true; break;
      case TagKind::COLOR: style.color = token.color; break;
      case TagKind::SIZE: style.size = token.size; break;
    }
    m_styles.push_back(style);
  }
}

}  // namespace engine
