// The draw list of a canvas: what is drawn in which order, what a mask clips, what is left out, and
// the text layout behind the font metrics; and a widget kind of its own taking the pointer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/SpriteShapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UIScene.h"

using engine::Color;
using engine::FixedFontMetrics;
using engine::RectLayout;
using engine::UIBuilder;
using engine::UIDrawList;
using engine::Vector2;
using Kind = engine::UIDrawList::CommandKind;
using testing_support::UIScene;

namespace {

// One command as a line: its kind, and its rectangle in whole pixels.
std::string Describe(const UIDrawList& list, const UIDrawList::Command& command) {
  const auto r = [](float v) { return std::to_string(static_cast<int>(v)); };
  const std::string box = r(command.rect.x) + "," + r(command.rect.y) + "," + r(command.rect.width) + "," + r(command.rect.height);
  switch (command.kind) {
    case Kind::CLIP: return "clip " + box;
    case Kind::RECT: return "rect " + box + " r" + r(command.radius);
    case Kind::SPRITE: return "sprite " + box + " #" + std::to_string(command.sprite);
    case Kind::GLYPHS: {
      std::string text = "glyphs " + std::to_string(command.glyphCount);
      for (const UIDrawList::Glyph& glyph : list.Glyphs().subspan(command.firstGlyph, command.glyphCount)) {
        text += " " + r(glyph.x) + "," + r(glyph.y);
      }
      return text;
    }
  }
  return "?";
}

std::vector<std::string> Commands(UIScene& ui) {
  std::vector<std::string> lines;
  for (const UIDrawList& list : ui.ui->DrawLists()) {
    for (const UIDrawList::Command& command : list.Commands()) lines.push_back(Describe(list, command));
  }
  return lines;
}

// At the reference size a canvas unit is a pixel; canvas y is up, screen y down.
TEST(UIDrawList, DrawsInTreeOrderAndAMaskClipsItsSubtreeOnly) {
  UIScene ui;
  ui.scene.AddSystem<engine::SpriteShapes>(std::vector<engine::SpriteShapes::Sprite>{
      {"dot", {{engine::SpriteShapes::Shape::Kind::DISC, false, {0.5f, 0.5f, 0.5f}}}}});
  UIBuilder::CreateImage(ui.Root(), "Back", RectLayout::At({0, 1}, {0, 0}, {1080, 200}));
  engine::Image& view = UIBuilder::CreateImage(ui.Root(), "View", RectLayout::At({0, 1}, {100, -300}, {400, 400}));
  view.SetCornerRadius(500.0f);  // more than half its side: a disc
  view.GetObject().AddComponent<engine::RectMask>();
  UIBuilder::CreateImage(view.GetObject(), "Row", RectLayout::At({0, 1}, {0, 0}, {400, 100}), Color::White(), "dot");
  UIBuilder::CreateImage(ui.Root(), "Unknown", RectLayout::At({0, 1}, {600, -300}, {100, 50}), Color::White(), "missing");
  UIBuilder::CreateImage(ui.Root(), "Clear", RectLayout::At({0, 1}, {0, 0}, {50, 50}), Color::Clear());
  ui.scene.Load();
  ui.Frames(1);
  EXPECT_EQ(Commands(ui), (std::vector<std::string>{
                              "clip 0,0,1080,1920",
                              "rect 0,0,1080,200 r0",
                              "clip 100,300,400,400",      // the view's own picture is clipped too
                              "rect 100,300,400,400 r200",  // the radius no more than half the side
                              "sprite 100,300,400,100 #0",
                              "clip 0,0,1080,1920",         // back to the screen after the subtree
                              "rect 600,300,100,50 r25",    // a key with no picture: a disc
                          }))
      << "the transparent image draws nothing";
}

// Components of a class of their own, none a widget or a mask.
template <int N>
class Plain : public engine::Component {};

template <int... N>
void AddPlainComponents(engine::SceneObject& object, std::integer_sequence<int, N...>) {
  (object.AddComponent<Plain<N>>(), ...);
}

// A list tells widgets and masks by their class; a UI with more classes on its objects than the
// list keeps answers for is still told apart, class by class, however often it is built.
TEST(UIDrawList, WidgetsAndMasksAreToldApartAmongMoreClassesThanTheListKeeps) {
  UIScene ui;
  engine::Image& view = UIBuilder::CreateImage(ui.Root(), "View", RectLayout::At({0, 1}, {100, -300}, {400, 400}));
  AddPlainComponents(view.GetObject(), std::make_integer_sequence<int, 100>{});
  view.GetObject().AddComponent<engine::RectMask>();
  engine::Image& row = UIBuilder::CreateImage(view.GetObject(), "Row", RectLayout::At({0, 1}, {0, 0}, {400, 100}));
  AddPlainComponents(row.GetObject(), std::make_integer_sequence<int, 100>{});
  ui.scene.Load();
  for (int frame = 0; frame < 3; ++frame) {
    ui.Frames(1);
    EXPECT_EQ(Commands(ui), (std::vector<std::string>{"clip 0,0,1080,1920", "clip 100,300,400,400",
                                                      "rect 100,300,400,400 r0", "rect 100,300,400,100 r0",
                                                      "clip 0,0,1080,1920"}));
    const UIDrawList& list = ui.ui->DrawLists().front();
    ASSERT_EQ(list.Widgets().size(), 2u);
    EXPECT_EQ(list.Widgets()[1].mask, 0) << "the row lies in the view's mask";
    EXPECT_EQ(list.Masks().size(), 1u);
  }
}

TEST(UIDrawList, WhatIsHiddenOrClippedAwayIsNotDrawnButClippedWidgetsAreStillListed) {
  UIScene ui;
  engine::RectTransform& view = UIBuilder::CreateRect(ui.Root(), "View", RectLayout::At({0, 1}, {0, 0}, {200, 200}));
  view.GetObject().AddComponent<engine::RectMask>();
  UIBuilder::CreateImage(view.GetObject(), "Away", RectLayout::At({0, 1}, {500, 0}, {100, 100}));
  engine::RectTransform& empty = UIBuilder::CreateRect(view.GetObject(), "Empty", RectLayout::At({0, 1}, {300, 0}, {10, 10}));
  empty.GetObject().AddComponent<engine::RectMask>();
  UIBuilder::CreateImage(empty.GetObject(), "Inside", RectLayout::At({0, 1}, {0, 0}, {10, 10}));
  UIBuilder::CreateImage(ui.Root(), "Hidden", RectLayout::Stretch()).GetObject().SetActive(false);
  UIBuilder::CreateImage(ui.Root(), "Off", RectLayout::Stretch()).SetEnabled(false);
  ui.scene.Load();
  ui.Frames(1);
  const std::span<const UIDrawList> lists = ui.ui->DrawLists();
  ASSERT_EQ(lists.size(), 1u);
  std::vector<std::string> widgets;
  for (const UIDrawList::Widget& widget : lists[0].Widgets()) widgets.push_back(widget.component->GetObject().GetName());
  EXPECT_EQ(widgets, (std::vector<std::string>{"Away", "Inside"}));
  // The image outside the mask is drawn (the scissor cuts it); the one inside an empty clip is not.
  EXPECT_EQ(Commands(ui), (std::vector<std::string>{"clip 0,0,1080,1920", "clip 0,0,200,200", "rect 500,0,100,100 r0",
                                                    "clip 300,0,0,10", "clip 0,0,200,200", "clip 0,0,1080,1920"}));
  EXPECT_EQ(ui.ui->WidgetAt({550, 50}), nullptr) << "outside its mask it takes no pointer";
  EXPECT_EQ(ui.ui->WidgetAt({150, 50}), nullptr);
}

// An image that bleeds is drawn on past every edge of its canvas's area it meets, to the screen's
// edges: a band along the top stays a band across a landscape screen (the canvas's area is the
// portrait middle) and reaches the top of a taller one (the area sits lower); one that meets no edge
// is drawn as it lies. The pointer finds it where it is drawn.
TEST(UIDrawList, ABleedingImageReachesTheScreensEdgesPastTheCanvasEdgesItMeets) {
  const struct {
    const char* screen;
    Vector2 size;
    std::vector<std::string> commands;  // top band bled, the same band not, a middle square bled, the whole area bled
  } cases[] = {
      {"the reference", {1080, 1920}, {"rect 0,0,1080,200 r0", "rect 0,0,1080,200 r0", "rect 440,860,200,200 r0", "rect 0,0,1080,1920 r0"}},
      {"landscape", {1920, 1080}, {"rect 0,0,1920,112 r0", "rect 656,0,607,112 r0", "rect 903,483,112,112 r0", "rect 0,0,1920,1080 r0"}},
      {"taller", {1080, 2400}, {"rect 0,0,1080,440 r0", "rect 0,240,1080,200 r0", "rect 440,1100,200,200 r0", "rect 0,0,1080,2400 r0"}},
  };
  for (const auto& c : cases) {
    UIScene ui(c.size);
    engine::Image& band = UIBuilder::CreateImage(ui.Root(), "Band", RectLayout::TopStretch(200.0f));
    band.SetBleeds(true);
    band.m_raycastTarget = true;
    UIBuilder::CreateImage(ui.Root(), "Kept", RectLayout::TopStretch(200.0f)).m_raycastTarget = false;
    UIBuilder::CreateImage(ui.Root(), "Middle", RectLayout::Centered({200, 200})).SetBleeds(true);
    engine::Image& whole = UIBuilder::CreateImage(ui.Root(), "Whole", RectLayout::Stretch());
    whole.SetBleeds(true);
    whole.m_raycastTarget = false;
    ui.scene.Load();
    ui.Frames(1);
    std::vector<std::string> commands = Commands(ui);
    ASSERT_FALSE(commands.empty()) << c.screen;
    commands.erase(commands.begin());  // the screen's clip
    EXPECT_EQ(commands, c.commands) << c.screen;
    EXPECT_EQ(ui.ui->WidgetAt({2, 2}), &band) << c.screen << ": in the band, at the screen's corner";
  }
}

// A canvas inside another belongs to it: its widgets are drawn, listed and hit in the outer
// canvas's turn, where they lie in its tree (once they were hit and listed but never drawn).
TEST(UIDrawList, ANestedCanvasIsDrawnTestedAndListedAsPartOfTheOuterOne) {
  UIScene ui;
  engine::Image& under = UIBuilder::CreateImage(ui.Root(), "Under", RectLayout::Stretch());
  under.GetObject().AddComponent<engine::Canvas>().SetSortOrder(5);
  UIBuilder::CreateImage(under.GetObject(), "Top", RectLayout::Centered({100, 100}));
  UIBuilder::CreateImage(ui.Root(), "Later", RectLayout::Centered({50, 50}, {300, 0}));
  ui.scene.Load();
  ui.Frames(1);
  std::vector<std::string> order;
  for (const UIDrawList& list : ui.ui->DrawLists()) {
    for (const UIDrawList::Widget& widget : list.Widgets()) order.push_back(widget.component->GetObject().GetName());
    order.push_back("|");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Under", "Top", "Later", "|"}));
  EXPECT_EQ(Commands(ui).size(), 4u) << "a clip and three rectangles";
  EXPECT_EQ(ui.ui->WidgetAt({540, 960})->GetObject().GetName(), "Top");
  EXPECT_EQ(ui.ui->WidgetAt({840, 960})->GetObject().GetName(), "Later");
}

// With fixed metrics every glyph advances FixedFontMetrics::ADVANCE pixels at the reference size:
// a label of 48 units is laid out in whole advances, wrapped at its last space, aligned in its box.
TEST(UIDrawList, LabelsAreLaidOutByTheFontMetricsWrappedAndAligned) {
  struct Case {
    const char* text;
    float width;
    engine::Label::HorizontalAlignment alignment;
    std::vector<std::string> glyphs;  // x,y of each drawn glyph, pixels from the label's corner
  };
  const float a = FixedFontMetrics::ADVANCE;
  const auto at = [](float x, float y) { return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)); };
  const float line = FixedFontMetrics::LINE_HEIGHT;
  using H = engine::Label::HorizontalAlignment;
  const Case cases[] = {
      {"ab", 1000, H::LEFT, {at(0, 0), at(a, 0)}},
      {"ab", 1000, H::RIGHT, {at(1000 - 2 * a, 0), at(1000 - a, 0)}},
      {"ab", 1000, H::CENTER, {at(500 - a, 0), at(500, 0)}},
      {"ab cd", 3 * a, H::LEFT, {at(0, 0), at(a, 0), at(0, line), at(a, line)}},  // the space draws nothing
      {"abcd", 3 * a, H::LEFT, {at(0, 0), at(a, 0), at(2 * a, 0), at(0, line)}},  // no space: before the glyph
      {"a\nb", 1000, H::LEFT, {at(0, 0), at(0, line)}},
      {"<color=#00000000>a</color>b", 1000, H::LEFT, {at(a, 0)}},  // an invisible run is not drawn
  };
  for (const Case& c : cases) {
    UIScene ui;
    engine::Label& label = UIBuilder::CreateLabel(ui.Root(), "Text", RectLayout::At({0, 1}, {0, 0}, {c.width, 500}), c.text, 48.0f);
    label.SetAlignment(c.alignment, engine::Label::VerticalAlignment::TOP);
    ui.scene.Load();
    ui.Frames(1);
    std::vector<std::string> glyphs;
    for (const UIDrawList& list : ui.ui->DrawLists()) {
      for (const UIDrawList::Glyph& glyph : list.Glyphs()) glyphs.push_back(at(glyph.x, glyph.y));
    }
    EXPECT_EQ(glyphs, c.glyphs) << c.text;
  }
}

TEST(UIDrawList, ALabelIsLaidOutOnlyWhenWhatItShowsChangesAndATintOnlyRecolours) {
  UIScene ui;
  engine::Label& label = UIBuilder::CreateLabel(ui.Root(), "Score", RectLayout::Centered({900, 200}), "12", 48.0f);
  ui.scene.Load();
  ui.Frames(1);
  const auto glyphColor = [&] { return ui.ui->DrawLists()[0].Glyphs()[0].color; };
  EXPECT_EQ(glyphColor(), Color::White());
  ui.ui->DrawLists();
  EXPECT_EQ(ui.ui->TextLayouts().LayoutCount(), 1u);
  label.SetTint({0.5f, 0.5f, 0.5f, 1.0f});
  EXPECT_EQ(glyphColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(ui.ui->TextLayouts().LayoutCount(), 1u);
  label.SetText("123");
  EXPECT_EQ(ui.ui->DrawLists()[0].Glyphs().size(), 3u);
  EXPECT_EQ(ui.ui->TextLayouts().LayoutCount(), 2u);
  // Other metrics: every label is laid out afresh with them.
  struct Wide : engine::FontMetrics {
    engine::GlyphMetrics glyph{40.0f, 48.0f, 96.0f, 7};
    float LineHeight() const override { return 48.0f; }
    const engine::GlyphMetrics& Glyph(engine::FontStyle, char32_t) const override { return glyph; }
  } wide;
  ui.ui->SetFontMetrics(wide);
  const std::span<const UIDrawList::Glyph> glyphs = ui.ui->DrawLists()[0].Glyphs();
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[1].x - glyphs[0].x, 96.0f);
  EXPECT_EQ(glyphs[0].glyph, 7u) << "the backend's glyph id";
  EXPECT_EQ(ui.ui->TextLayouts().LayoutCount(), 3u);
  ui.ui->SetFontMetrics(FixedFontMetrics::Shared());
}

// A widget kind the UI system does not know takes presses and drags through the pointer hook.
class Knob : public engine::PointerHandler {
public:
  Role PointerRole() const override { return m_role; }
  void PointerClick() override { events.push_back("click"); }
  void PointerBeginDrag(Vector2 at) override { events.push_back("begin " + std::to_string(static_cast<int>(at.x))); }
  void PointerDrag(Vector2 at) override { events.push_back("drag " + std::to_string(static_cast<int>(at.x))); }
  void PointerEndDrag() override { events.push_back("end"); }

  Role m_role = Role::CLICK;
  std::vector<std::string> events;
};

TEST(PointerHandler, AWidgetKindOfItsOwnHearsThePointerByItsRole) {
  struct Case {
    engine::PointerHandler::Role role;
    float moveTo;  // x pixels, from a press at 500
    std::vector<std::string> events;
  };
  using Role = engine::PointerHandler::Role;
  const Case cases[] = {
      {Role::CLICK, 505, {"click"}},
      {Role::CLICK, 560, {"click"}},  // a click has no threshold
      {Role::DRAG_FROM_PRESS, 505, {"begin 500", "drag 505", "drag 505", "end"}},
      {Role::DRAG_PAST_THRESHOLD, 505, {}},  // too short a move: no drag
      {Role::DRAG_PAST_THRESHOLD, 560, {"begin 500", "drag 560", "drag 560", "end"}},
  };
  for (const Case& c : cases) {
    UIScene ui;
    engine::Image& face = UIBuilder::CreateImage(ui.Root(), "Knob", RectLayout::Centered({400, 400}));
    Knob& knob = face.GetObject().AddComponent<Knob>();
    knob.m_role = c.role;
    ui.scene.Load();
    ui.script->TouchBegin(1, {500, 960});
    ui.script->TouchMove(1, {c.moveTo, 960});
    ui.script->TouchEnd(1, {c.moveTo, 960});
    ui.Frames(4);
    EXPECT_EQ(knob.events, c.events) << static_cast<int>(c.role) << " to " << c.moveTo;
  }
}

}  // namespace
