#include "game/progression/SaveDocument.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <pugixml.hpp>
#include <system_error>

#include "engine/log/Log.h"
#include "game/progression/SaveError.h"

namespace game {

namespace {

// Both names are only declared on the root, and no element here uses their prefixes. Reading looks
// at the plain xmlns attribute alone, so these prefixed declarations do not make the root fail its
// check.
constexpr const char* XSD_NAMESPACE = "http://www.w3.org/2001/XMLSchema";
constexpr const char* XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view XML_WHITE_SPACE = " \t\r\n";

// The library may hand over the document in several chunks, so each call must append to the text,
// not replace it.
class StringWriter : public pugi::xml_writer {
public:
  void write(const void* data, std::size_t size) override { m_text.append(static_cast<const char*>(data), size); }
  std::string m_text;
};

// The document is written without the library's escaping, so that the attribute escapes are ours:
// the four named ones, plus character references for the white space an attribute would lose.
std::string EscapeAttribute(std::string_view text) {
  // One pass over the source text: the ampersand of an inserted escape is never looked at again,
  // so nothing is escaped twice.
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\n': escaped += "&#xA;"; break;
      case '\r': escaped += "&#xD;"; break;
      case '\t': escaped += "&#x9;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// The text goes into the file unescaped, so pass only strings without markup characters, such as
// formatted numbers. The element is returned so that the caller can add attributes to it.
pugi::xml_node AppendNumber(pugi::xml_node parent, const char* name, const std::string& text) {
  pugi::xml_node element = parent.append_child(name);
  element.text().set(text.c_str());
  return element;
}

// std::to_chars ignores the locale, so the decimal separator is a point on every device. The
// general format switches to an exponent when the number has more whole digits than the precision:
// at 7 digits 1234 stays "1234" and 20000000 becomes "2e+07", then "2E+07". At the precisions used
// here the result fits the buffer with room to spare.
std::string Digits(float value, int precision) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, precision);
  std::string text(buffer.data(), result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

// ---- reading ----

// An element in no namespace: the root carries no default namespace and neither may the element.
bool IsPlainElement(const pugi::xml_node& node, const char* name) {
  // The name is compared with its prefix included, so "x:id" never passes for "id".
  if (node.type() != pugi::node_element || std::strcmp(node.name(), name) != 0) return false;
  const pugi::xml_attribute defaultNamespace = node.attribute("xmlns");
  // An empty xmlns value means no namespace, the same as a missing attribute.
  return !defaultNamespace || *defaultNamespace.value() == '\0';
}

// Joins the element's direct text and CDATA pieces, since a comment in the middle splits the text
// into separate nodes: "12", a comment and "34" read as "1234". Text inside nested elements is
// left out.
std::string TextOf(const pugi::xml_node& element) {
  std::string text;
  for (const pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

// White space alone gives an empty view, which the number parsers reject. Past that check a last
// character must exist: for two spaces, "12" and a line feed, first is 2, the last is 3 and the
// length is 2.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(XML_WHITE_SPACE);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(XML_WHITE_SPACE) - first + 1);
}

// The standard reader takes a leading "-" but no "+"; a "+" followed by another sign stays invalid.
std::string_view WithoutPlusSign(std::string_view text) {
  // "+5" becomes "5". "+-5" and a lone "+" keep their plus, which std::from_chars then refuses.
  if (text.size() >= 2 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

// The callers pass the text as it stood in the file, before trimming, so the message shows what
// was really there.
[[noreturn]] void NotANumber(std::string_view where, std::string_view text, const char* kind) {
  constexpr std::size_t SHOWN = 40;  // a hostile file may hold a long text
  const std::string shown = text.size() > SHOWN ? std::string(text.substr(0, SHOWN)) + "..." : std::string(text);
  throw SaveError(fmt::format("{}: \"{}\" is not {}", where, shown, kind));
}

// The whole text must be the number: the library would read "12abc" as 12 and clamp overflow.
std::int32_t ParseInt32(std::string_view raw, std::string_view where) {
  const std::string_view text = WithoutPlusSign(Trim(raw));
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check catches "12abc", where parsing stops at the "a"; the error code catches
  // 2147483648, one above the largest value. An empty element is an error too, not 0.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    NotANumber(where, raw, "a 32-bit whole number");
  }
  return value;
}

// A number beyond the float range ("1E+39") is still a number: it becomes the largest float of its
// sign, and one too small for a float ("1E-50") becomes 0. The caller clamps it further.
float OutOfFloatRange(std::string_view text, std::string_view where) {
  // Parsing again in a wider type shows on which side of the float range the number lies. Whatever
  // a float cannot hold is either far above 1 or far below it in size, so comparing with 1 is
  // enough: 1E+39 is huge, 1E-50 is not.
  long double wide = 0.0L;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
  bool huge = std::fabs(wide) > 1.0L;
  if (error == std::errc::result_out_of_range) {
    // Beyond even the widest type: the exponent's sign tells which way.
    const std::size_t exponentAt = text.find_first_of("eE");
    // On a range error wide is still 0, so the test above says nothing and the text must decide:
    // "1E-9999" is tiny, "1E+9999" and "1E9999" are huge.
    huge = exponentAt == std::string_view::npos || exponentAt + 1 >= text.size() || text[exponentAt + 1] != '-';
  }
  const bool negative = !text.empty() && text.front() == '-';
  const float value = huge ? std::numeric_limits<float>::max() : 0.0f;
  const float signedValue = negative ? -value : value;
  engine::Log::Error(fmt::format("{}: {} lies outside the float range; read as {}", where, text, signedValue));
  return signedValue;
}

// The three special words are those FormatFloat writes, so its output always reads back. They are
// matched before the plus sign is dropped, with exact case: "+INF" and "inf" are rejected.
// Infinity and NaN are returned as they are, so the range of the result is the caller's concern.
float ParseFloat(std::string_view raw, std::string_view where) {
  const std::string_view trimmed = Trim(raw);
  if (trimmed == "INF") return std::numeric_limits<float>::infinity();
  if (trimmed == "-INF") return -std::numeric_limits<float>::infinity();
  if (trimmed == "NaN") return std::numeric_limits<float>::quiet_NaN();
  const std::string_view text = WithoutPlusSign(trimmed);
  // Digits must follow the sign: the standard reader would also take "inf", "nan" and "infinity".
  const std::size_t digitsAt = !text.empty() && text.front() == '-' ? 1 : 0;
  // The cast matters because std::isdigit is undefined for a negative char, which a non-ASCII byte
  // can be. A leading point lets ".5" through; a lone "." passes here but fails in
  // std::from_chars.
  const bool startsWell = text.size() > digitsAt && (std::isdigit(static_cast<unsigned char>(text[digitsAt])) ||
                                                     text[digitsAt] == '.');
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool whole = startsWell && end == text.data() + text.size();
  // This test must come before the general rejection, which would treat a range error as bad text.
  // It still needs whole, so "1E+39abc" is refused.
  if (whole && error == std::errc::result_out_of_range) return OutOfFloatRange(text, where);
  if (!whole || error != std::errc{}) NotANumber(where, raw, "a 32-bit float");
  return value;
}

std::int32_t ReadInt32(const pugi::xml_node& element, std::string_view where) {
  return ParseInt32(TextOf(element), where);
}

// An absent attribute leaves the field at 0, as in a new record.
std::int32_t ReadInt32Attribute(const pugi::xml_node& element, const char* name, std::string_view where) {
  // Only a missing attribute gives 0; one that is present but empty goes to ParseInt32 and throws.
  const pugi::xml_attribute attribute = element.attribute(name);
  return attribute ? ParseInt32(attribute.value(), where) : 0;
}

// A list element holds one item element per entry; anything else inside it is skipped.
template <class Item, class ReadItem>
std::vector<Item> ReadList(const pugi::xml_node& list, const char* itemName, ReadItem readItem) {
  // Entries keep the file's order and duplicates stay. With no matching item the result is an
  // empty vector, which marks the list as present in the game state.
  std::vector<Item> items;
  for (const pugi::xml_node child : list.children()) {
    if (IsPlainElement(child, itemName)) items.push_back(readItem(child));
  }
  return items;
}

// Around the root element only comments and processing instructions may stand, and one declaration
// first: a second root, a second document or text is junk, named by its byte offset in the document.
void RejectOutsideTheRoot(const pugi::xml_document& document) {
  bool rootSeen = false;
  bool first = true;
  for (const pugi::xml_node node : document.children()) {
    const std::ptrdiff_t at = node.offset_debug();  // the name's offset: its markup starts before it
    switch (node.type()) {
      case pugi::node_comment:
      case pugi::node_pi:
      case pugi::node_doctype: break;
      case pugi::node_declaration:
        if (!first) {
          throw SaveError(fmt::format("a second document (byte {}): the file holds one", at - 2));
        }
        break;
      case pugi::node_element:
        if (rootSeen) {
          throw SaveError(fmt::format("a second root element <{}> (byte {}): a document has one", node.name(), at - 1));
        }
        rootSeen = true;
        break;
      default:
        throw SaveError(fmt::format("text {} the root element (byte {})", rootSeen ? "after" : "before", at));
    }
    first = false;
  }
}

}  // namespace

// Seven digits keep the text short, and the read-back test shows when they lose something:
// 16777216 gives "1.677722E+07", which reads as 16777220, so nine digits are used and give
// "16777216". Nine significant digits identify every finite float.
std::string SaveDocument::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  std::string text = Digits(value, 7);
  float readBack = 0.0f;
  std::from_chars(text.data(), text.data() + text.size(), readBack);
  return readBack == value ? text : Digits(value, 9);
}

std::string SaveDocument::Write(const GameState& gameState) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";

  pugi::xml_node root = document.append_child("GameState");
  root.append_attribute("xmlns:xsd") = XSD_NAMESPACE;
  root.append_attribute("xmlns:xsi") = XSI_NAMESPACE;
  AppendNumber(root, "hardCurrency", std::to_string(gameState.m_hardCurrency));
  AppendNumber(root, "bestScore", FormatFloat(gameState.m_bestScore));
  // An absent list writes no element, an empty one writes an empty element. The same holds for the
  // three lists below.
  if (gameState.m_customizationUnlockList) {
    pugi::xml_node unlocks = root.append_child("unlocks");
    for (const std::int32_t id : *gameState.m_customizationUnlockList) AppendNumber(unlocks, "id", std::to_string(id));
  }
  if (gameState.m_equipmentIds) {
    pugi::xml_node equipment = root.append_child("equipment");
    for (const GameState::EquipmentId& record : *gameState.m_equipmentIds) {
      pugi::xml_node id = AppendNumber(equipment, "id", std::to_string(record.m_value));
      // Without a name the attribute is left out, and reading then leaves the name unset instead
      // of making it empty.
      if (record.m_categoryName) {
        id.append_attribute("categoryName") = EscapeAttribute(*record.m_categoryName).c_str();
      }
    }
  }
  if (gameState.m_upgradeIds) {
    pugi::xml_node upgrades = root.append_child("upgrades");
    for (const GameState::UpgradeId& record : *gameState.m_upgradeIds) {
      // The step is the element's text and the id its attribute; reading must take them from the
      // same places.
      pugi::xml_node step = AppendNumber(upgrades, "step", std::to_string(record.m_step));
      step.append_attribute("upgradeId") = std::to_string(record.m_id).c_str();
    }
  }
  if (gameState.m_basicUpgradeIds) {
    pugi::xml_node basicUpgrades = root.append_child("basicUpgrades");
    for (const GameState::BasicUpgradeId& record : *gameState.m_basicUpgradeIds) {
      pugi::xml_node amount = AppendNumber(basicUpgrades, "amount", std::to_string(record.m_amount));
      amount.append_attribute("basicUpgradeId") = std::to_string(record.m_id).c_str();
    }
  }

  StringWriter writer;
  // With format_no_escapes the library writes names, text and attributes as given, so every string
  // put into the tree must already be valid XML.
  document.save(writer, "  ", pugi::format_indent | pugi::format_write_bom | pugi::format_no_escapes,
                pugi::encoding_utf8);
  // The library ends the document with a line feed; the file has none after the root.
  if (!writer.m_text.empty() && writer.m_text.back() == '\n') writer.m_text.pop_back();
  return writer.m_text;
}

GameState SaveDocument::Read(std::string_view bytes) {
  pugi::xml_document document;
  // As a fragment, so that the library keeps what follows the root element (it would drop text and
  // read a second document's root as a sibling): the file is one document and nothing after it.
  constexpr unsigned int PARSE = pugi::parse_default | pugi::parse_fragment | pugi::parse_declaration |
                                 pugi::parse_comments | pugi::parse_pi;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), PARSE, pugi::encoding_utf8);
  if (!parsed) throw SaveError(fmt::format("not an XML document (byte {}: {})", parsed.offset, parsed.description()));
  RejectOutsideTheRoot(document);
  const pugi::xml_node root = document.document_element();
  if (!IsPlainElement(root, "GameState")) throw SaveError("the root element is not GameState in no namespace");

  GameState gameState;
  std::vector<std::string_view> seen;  // a hand-edited file may repeat an element: the first one counts
  for (const pugi::xml_node child : root.children()) {
    static constexpr std::array<std::string_view, 6> KNOWN = {"hardCurrency", "bestScore", "unlocks",
                                                              "equipment",    "upgrades",  "basicUpgrades"};
    const std::string_view name = child.name();
    if (IsPlainElement(child, child.name()) && std::ranges::find(KNOWN, name) != KNOWN.end()) {
      if (std::ranges::find(seen, name) != seen.end()) {
        engine::Log::Error(fmt::format("{}: a second element of this name is ignored; the first one is kept", name));
        continue;
      }
      seen.push_back(name);
    }
    if (IsPlainElement(child, "hardCurrency")) {
      gameState.m_hardCurrency = ReadInt32(child, "hardCurrency");
    } else if (IsPlainElement(child, "bestScore")) {
      gameState.m_bestScore = ParseFloat(TextOf(child), "bestScore");
    } else if (IsPlainElement(child, "unlocks")) {
      gameState.m_customizationUnlockList = ReadList<std::int32_t>(
          child, "id", [](const pugi::xml_node& id) { return ReadInt32(id, "unlocks/id"); });
    } else if (IsPlainElement(child, "equipment")) {
      gameState.m_equipmentIds = ReadList<GameState::EquipmentId>(child, "id", [](const pugi::xml_node& id) {
        GameState::EquipmentId record;
        if (const pugi::xml_attribute name = id.attribute("categoryName")) record.m_categoryName = name.value();
        record.m_value = ReadInt32(id, "equipment/id");
        return record;
      });
    } else if (IsPlainElement(child, "upgrades")) {
      gameState.m_upgradeIds = ReadList<GameState::UpgradeId>(child, "step", [](const pugi::xml_node& step) {
        return GameState::UpgradeId{ReadInt32Attribute(step, "upgradeId", "upgrades/step/@upgradeId"),
                                    ReadInt32(step, "upgrades/step")};
      });
    } else if (IsPlainElement(child, "basicUpgrades")) {
      gameState.m_basicUpgradeIds =
          ReadList<GameState::BasicUpgradeId>(child, "amount", [](const pugi::xml_node& amount) {
            return GameState::BasicUpgradeId{
                ReadInt32Attribute(amount, "basicUpgradeId", "basicUpgrades/amount/@basicUpgradeId"),
                ReadInt32(amount, "basicUpgrades/amount")};
          });
    }
  }
  return gameState;
}

}  // namespace game
