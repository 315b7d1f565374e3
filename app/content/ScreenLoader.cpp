/*
 * Builds a Screens value from screen JSON, checking keys, ranges and names on the way. Load reads
 * a file's text, FromJson parses it, and FromDocument does the work for both: it runs ReadSections
 * over the screens and then the templates, and ReadNode builds each section's tree by recursion.
 * The lists from Screens decide which sections must be present and which named nodes each must
 * hold, and those nodes are looked up in the finished tree. RejectUnknownKeys closes the reading.
 */
#include "app/content/ScreenLoader.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/data/DataDocument.h"
#include "engine/data/DataError.h"
#include "engine/data/DataField.h"
#include "engine/data/UniqueKeys.h"

namespace app {

namespace {

using Field = engine::DataField;
using Kind = ScreenNode::Kind;
using Alignment = engine::LayoutGroup::ChildAlignment;

// Used in both directions: ReadChoice turns a name into a kind, KindName a kind into its name for
// messages, so a new kind needs an entry here.
constexpr std::array<std::pair<std::string_view, Kind>, 6> KINDS{{
    {"panel", Kind::PANEL},
    {"image", Kind::IMAGE},
    {"label", Kind::LABEL},
    {"button", Kind::BUTTON},
    {"slider", Kind::SLIDER},
    {"scroll", Kind::SCROLL},
}};

constexpr std::array<std::pair<std::string_view, Alignment>, 9> ALIGNMENTS{{
    {"upperLeft", Alignment::UPPER_LEFT},
    {"upperCenter", Alignment::UPPER_CENTER},
    {"upperRight", Alignment::UPPER_RIGHT},
    {"middleLeft", Alignment::MIDDLE_LEFT},
    {"middleCenter", Alignment::MIDDLE_CENTER},
    {"middleRight", Alignment::MIDDLE_RIGHT},
    {"lowerLeft", Alignment::LOWER_LEFT},
    {"lowerCenter", Alignment::LOWER_CENTER},
    {"lowerRight", Alignment::LOWER_RIGHT},
}};

// A key that ReadNode learns to read must be added here as well, or AllowOnly refuses it first;
// "comment" is accepted and never read.
constexpr std::array<std::string_view, 21> NODE_KEYS{
    "name", "kind", "rect", "active", "raycast", "color", "sprite", "cornerRadius", "bleed", "text", "fontSize", "bold",
    "italic", "align", "verticalAlign", "textColor", "value", "fillColor", "layout", "children", "comment"};
constexpr std::array<std::string_view, 6> RECT_KEYS{"anchorMin", "anchorMax", "pivot", "position", "size", "anchor"};
constexpr std::array<std::string_view, 7> LAYOUT_KEYS{"kind", "spacing", "cellSize", "columns", "padding",
                                                      "childAlignment", "fitHeight"};

// The kind with its article: "a button", "an image".
std::string KindName(Kind kind) {
  for (const auto& [name, value] : KINDS) {
    if (value == kind) return (kind == Kind::IMAGE ? "an " : "a ") + std::string(name);
  }
  return "a node";
}

// Pixels of the 1080 x 1920 reference screen: a few screens either way is the most a layout uses.
constexpr float MAX_PIXELS = 10000.0f;
constexpr float MAX_FONT_SIZE = 1000.0f;
constexpr std::int32_t MAX_COLUMNS = 100;

// The list's length is tested before its elements are taken, so both parts exist below; the bounds
// apply to each number.
engine::Vector2 ReadVector2(const Field& field, float minimum = -MAX_PIXELS, float maximum = MAX_PIXELS) {
  if (!field.Json().is_array() || field.Json().size() != 2) field.Fail("must be a list of 2 numbers [x, y]");
  const std::vector<Field> parts = field.Elements();
  return {parts[0].Float(minimum, maximum), parts[1].Float(minimum, maximum)};
}

// An anchor or a pivot: fractions of the parent rectangle.
engine::Vector2 ReadFraction(const Field& field) {
  // Out-of-range values are named by the check below, for the pair as a whole.
  const engine::Vector2 value = ReadVector2(field, -MAX_PIXELS, MAX_PIXELS);
  if (value.x < 0.0f || value.x > 1.0f || value.y < 0.0f || value.y > 1.0f) {
    field.Fail("must lie within 0..1 on both axes (fractions of the parent rectangle, (0, 0) its bottom-left corner)");
  }
  return value;
}

engine::RectLayout ReadRect(const Field& field) {
  field.AllowOnly(RECT_KEYS);
  engine::RectLayout rect;
  if (field.Has("anchor")) {
    // Giving both forms is a fault, not a matter of which wins: "anchor": [0.5, 0.5] alone sets
    // all three to the centre.
    if (field.Has("anchorMin") || field.Has("anchorMax") || field.Has("pivot")) {
      field["anchor"].Fail("\"anchor\" sets anchorMin, anchorMax and pivot at once: give one or the others");
    }
    rect.anchorMin = rect.anchorMax = rect.pivot = ReadFraction(field["anchor"]);
  }
  if (field.Has("anchorMin")) rect.anchorMin = ReadFraction(field["anchorMin"]);
  if (field.Has("anchorMax")) rect.anchorMax = ReadFraction(field["anchorMax"]);
  if (field.Has("pivot")) rect.pivot = ReadFraction(field["pivot"]);
  // Tested after both anchors are settled, since giving just one of them leaves the other at its
  // default. Equal anchors pass.
  if (rect.anchorMin.x > rect.anchorMax.x || rect.anchorMin.y > rect.anchorMax.y) {
    field[field.Has("anchorMax") ? "anchorMax" : "anchorMin"].Fail("the minimum anchor lies above or right of the maximum anchor");
  }
  if (field.Has("position")) rect.anchoredPosition = ReadVector2(field["position"]);
  if (field.Has("size")) rect.sizeDelta = ReadVector2(field["size"]);
  return rect;
}

// Finds the text in a table of names and values; the table's length is deduced, so one function
// serves tables of different sizes. On a miss the message lists the accepted names in table order,
// such as vertical, grid.
template <class Value, std::size_t N>
Value ReadChoice(const Field& field, const std::array<std::pair<std::string_view, Value>, N>& choices) {
  const std::string text = field.Text();
  for (const auto& [name, value] : choices) {
    if (name == text) return value;
  }
  std::string names;
  for (const auto& choice : choices) names += (names.empty() ? "" : ", ") + std::string(choice.first);
  field.Fail("unknown value \"" + text + "\" (expected one of " + names + ")");
}

ScreenNode::Layout ReadLayout(const Field& field) {
  field.AllowOnly(LAYOUT_KEYS);
  ScreenNode::Layout layout;
  static constexpr std::array<std::pair<std::string_view, ScreenNode::LayoutKind>, 2> LAYOUT_KINDS{{
      {"vertical", ScreenNode::LayoutKind::VERTICAL},
      {"grid", ScreenNode::LayoutKind::GRID},
  }};
  // Read first because spacing depends on it: a grid takes a pair such as [8, 12], a vertical list
  // one number.
  layout.kind = ReadChoice(field["kind"], LAYOUT_KINDS);
  if (field.Has("spacing")) {
    const Field spacing = field["spacing"];
    if (layout.kind == ScreenNode::LayoutKind::GRID) {
      layout.gridSpacing = ReadVector2(spacing, 0.0f, MAX_PIXELS);
    } else {
      layout.spacing = spacing.Float(0.0f, MAX_PIXELS);
    }
  }
  if (field.Has("cellSize")) layout.cellSize = ReadVector2(field["cellSize"], 0.0f, MAX_PIXELS);
  if (field.Has("columns")) layout.columns = field["columns"].Int32(1, MAX_COLUMNS);
  if (field.Has("padding")) {
    const Field padding = field["padding"];
    if (!padding.Json().is_array() || padding.Json().size() != 4) {
      padding.Fail("must be a list of 4 numbers [left, right, top, bottom]");
    }
    const std::vector<Field> sides = padding.Elements();
    layout.padding = {sides[0].Float(0.0f, MAX_PIXELS), sides[1].Float(0.0f, MAX_PIXELS), sides[2].Float(0.0f, MAX_PIXELS),
                      sides[3].Float(0.0f, MAX_PIXELS)};
  }
  if (field.Has("childAlignment")) layout.alignment = ReadChoice(field["childAlignment"], ALIGNMENTS);
  if (field.Has("fitHeight")) layout.fitHeight = field["fitHeight"].Bool();
  return layout;
}

// Reads a node and then its children, depth first. The same set of names goes down through the
// recursion, so a name is unique within its whole section, not just among siblings.
ScreenNode ReadNode(const Field& field, engine::UniqueKeys& names) {
  field.AllowOnly(NODE_KEYS);
  ScreenNode node;
  // Kept in the node because ReadSections reports a wrong kind later, when the node's Field is
  // gone.
  node.path = field.Path();
  const Field name = field["name"];
  node.name = name.Text();
  if (node.name.empty() || node.name.find('/') != std::string::npos) {
    name.Fail("a node needs a name without '/' (screen dumps join names with it)");
  }
  names.Claim("\"" + node.name + "\"", name, "name");
  node.kind = ReadChoice(field["kind"], KINDS);
  // Defaults that depend on the kind, so they come after it and before the keys that may replace
  // them: a button takes raycasts unless the file says "raycast": false.
  node.raycast = node.kind == Kind::BUTTON || node.kind == Kind::SCROLL;
  // A panel or scroll starts see-through; a kind not named in these two lines keeps ScreenNode's
  // own colour.
  if (node.kind == Kind::PANEL || node.kind == Kind::SCROLL) node.color = engine::Color::Clear();
  if (node.kind == Kind::SLIDER) node.color = {0.2f, 0.2f, 0.2f, 1.0f};

  if (field.Has("rect")) node.rect = ReadRect(field["rect"]);
  if (field.Has("active")) node.active = field["active"].Bool();
  if (field.Has("raycast")) node.raycast = field["raycast"].Bool();
  if (field.Has("color")) node.color = field["color"].ToColor();
  if (field.Has("sprite")) node.sprite = field["sprite"].Text();
  if (field.Has("cornerRadius")) node.cornerRadius = field["cornerRadius"].Float(0.0f, MAX_PIXELS);
  if (field.Has("bleed")) {
    node.bleed = field["bleed"].Bool();
    // The mere presence of the key on another kind is refused, even with the value false.
    if (node.kind != Kind::IMAGE) field["bleed"].Fail("only an image bleeds past its canvas's edges");
  }
  if (field.Has("text")) node.text = field["text"].Text();
  if (field.Has("fontSize")) node.fontSize = field["fontSize"].PositiveFloat(MAX_FONT_SIZE);
  if (field.Has("bold")) node.bold = field["bold"].Bool();
  if (field.Has("italic")) node.italic = field["italic"].Bool();
  if (field.Has("textColor")) node.textColor = field["textColor"].ToColor();
  if (field.Has("align")) {
    static constexpr std::array<std::pair<std::string_view, engine::Label::HorizontalAlignment>, 3> H{{
        {"left", engine::Label::HorizontalAlignment::LEFT},
        {"center", engine::Label::HorizontalAlignment::CENTER},
        {"right", engine::Label::HorizontalAlignment::RIGHT},
    }};
    node.align = ReadChoice(field["align"], H);
  }
  if (field.Has("verticalAlign")) {
    static constexpr std::array<std::pair<std::string_view, engine::Label::VerticalAlignment>, 3> V{{
        {"top", engine::Label::VerticalAlignment::TOP},
        {"middle", engine::Label::VerticalAlignment::MIDDLE},
        {"bottom", engine::Label::VerticalAlignment::BOTTOM},
    }};
    node.verticalAlign = ReadChoice(field["verticalAlign"], V);
  }
  if (field.Has("value")) {
    // The wide bounds let a value such as 1.5 through to the test below, which gives the 0..1
    // message.
    node.value = field["value"].Float(-MAX_PIXELS, MAX_PIXELS);
    if (node.value < 0.0f || node.value > 1.0f) field["value"].Fail("must lie within 0..1");
  }
  if (field.Has("fillColor")) node.fillColor = field["fillColor"].ToColor();
  if (field.Has("layout")) node.layout = ReadLayout(field["layout"]);
  if (field.Has("children")) {
    for (const Field& child : field["children"].Elements()) node.children.push_back(ReadNode(child, names));
  }
  return node;
}

// Looks at the node itself before its children, so a section's root can be the match. The pointer
// leads into the tree and holds only while the tree is unchanged.
const ScreenNode* FindNode(const ScreenNode& node, std::string_view name) {
  if (node.name == name) return &node;
  for (const ScreenNode& child : node.children) {
    if (const ScreenNode* found = FindNode(child, name)) return found;
  }
  return nullptr;
}

// Reads one group of sections, named by key, into screens. The list of sections is the rule in
// both directions: a key not in it is refused, and each section in it must be in the file.
void ReadSections(const Field& root, const char* key, const std::vector<Screens::Section>& sections, Screens& screens) {
  const Field group = root[key];
  std::vector<std::string_view> keys;
  for (const Screens::Section& section : sections) keys.push_back(section.key);
  group.AllowOnly(keys);
  for (const Screens::Section& section : sections) {
    // A string_view need not end in a null character, and the lookup takes a C string, so the key
    // is copied.
    const std::string sectionKey(section.key);
    const Field field = group[sectionKey.c_str()];
    // A new set for each section: two screens may use the same node name, one screen may not use
    // it twice.
    engine::UniqueKeys names;
    // section.node is a pointer to a member, so the list says which field of Screens the tree
    // lands in.
    ScreenNode& node = screens.*section.node;
    node = ReadNode(field, names);
    if (section.rootKind && node.kind != *section.rootKind) {
      field["kind"].Fail("the " + sectionKey + " template must be " + KindName(*section.rootKind));
    }
    for (const Screens::Required& required : section.required) {
      const ScreenNode* found = FindNode(node, required.name);
      if (!found) {
        field.Fail("no node named \"" + std::string(required.name) + "\": the game needs it (" +
                   KindName(required.kind) + ")");
      }
      // Any node groups its children: a required panel may be of any kind.
      if (required.kind != Kind::PANEL && found->kind != required.kind) {
        // Thrown directly because only the ScreenNode is at hand here; its stored path plus /kind
        // gives the place a Field would name.
        throw engine::DataError(field.File(), found->path + "/kind",
                                "\"" + std::string(required.name) + "\" must be " + KindName(required.kind) +
                                    ", not " + KindName(found->kind));
      }
    }
  }
}

}  // namespace

Screens ScreenLoader::FromJson(const std::string& text, const std::string& fileName) {
  return FromDocument(Field::Parse(text, fileName), fileName);
}

Screens ScreenLoader::FromDocument(const nlohmann::json& json, const std::string& fileName, engine::DataFaults* faults) {
  const engine::DataDocument document = engine::DataDocument::Borrow(json, fileName, faults);
  const Field root = document.Root();
  static constexpr std::array<std::string_view, 3> ROOT_KEYS{"screens", "templates", "comment"};
  root.AllowOnly(ROOT_KEYS);  // and the schema's key, as any file's root
  Screens screens;
  ReadSections(root, "screens", Screens::ScreenSections(), screens);
  ReadSections(root, "templates", Screens::TemplateSections(), screens);
  // Comes after both groups, so a fault that stops the reading is reported before any key refused
  // here.
  document.RejectUnknownKeys();
  return screens;
}

Screens ScreenLoader::Load(const std::filesystem::path& file) {
  return FromJson(Field::ReadFile(file), file.string());
}

}  // namespace app
