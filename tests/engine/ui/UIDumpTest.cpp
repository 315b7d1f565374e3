/*
 * Checks the text dump of a UI scene against a menu whose pixel positions can be worked out by
 * hand. The tests that need a scene each build their own Menu, which lays out the widgets, loads
 * the scene, sets the disabled and hidden states and runs one frame before anything is dumped. The
 * dump is then compared whole, searched for single lines or read back through Find, while the last
 * test hands Parse lines of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDump.h"
#include "tests/support/UIScene.h"

using engine::RectLayout;
using engine::UIBuilder;
using engine::UIDump;
using testing_support::UIScene;

namespace {

// A small menu at half the reference size (every canvas unit is half a pixel).
struct Menu : UIScene {
  Menu() : UIScene({540, 960}) {
    canvas->GetObject().SetName("MainMenuCanvas");
    UIBuilder::CreateImage(Root(), "Background", RectLayout::Stretch(), {0, 0, 0, 1}, "menu/wood");
    // The box hangs by its top centre: 800 by 200 units, 100 below the top edge, become 400 by 100
    // pixels at x 270 - 200 = 70 and y 50. The dump gives the text without the bold tags.
    engine::Label& title =
        UIBuilder::CreateLabel(Root(), "Title", RectLayout::At({0.5f, 1}, {0, -100}, {800, 200}), "<b>Blade</b>wood");
    // 0.5 * 255 is 127.5, which the dump shows rounded up, as 80 in hex.
    title.SetColor({1, 0.5f, 0, 1});
    UIBuilder::CreateButton(Root(), "PlayButton", RectLayout::Centered({400, 160}), "Play \"now\"\nor later");
    // Offsets count upwards while the dump counts y down from the top: -200 units put the centre
    // at 480 + 100 = 580 pixels, so the 80 pixel high button starts at 540.
    shop = &UIBuilder::CreateButton(Root(), "ShopButton", RectLayout::Centered({400, 160}, {0, -200}), "Shop");
    engine::Slider& volume = UIBuilder::CreateSlider(Root(), "Volume", RectLayout::Centered({600, 40}, {0, -400}));
    // A quarter of the 300 pixel wide slider is the 75 pixel width expected of Fill.
    volume.SetValue(0.25f);
    UIBuilder::CreateScrollView(Root(), "List", RectLayout::At({0, 0}, {0, 0}, {1080, 300}));
    hidden = &UIBuilder::CreateLabel(Root(), "Hidden", RectLayout::Stretch(), "not shown");
    scene.Load();
    shop->SetInteractable(false);
    hidden->GetObject().SetActive(false);
    Frames(1);
  }
  engine::Button* shop = nullptr;
  engine::Label* hidden = nullptr;
};

TEST(UIDump, WritesEveryShownWidgetInDrawOrder) {
  Menu ui;
  EXPECT_EQ(UIDump::ToString(ui.scene),
            "MainMenuCanvas/Background image 0,0,540,960 #000000FF \"menu/wood\"\n"
            "MainMenuCanvas/Title label 70,50,400,100 #FF8000FF \"Bladewood\"\n"
            "MainMenuCanvas/PlayButton image 170,440,200,80 #FFFFFFFF \"\"\n"
            "MainMenuCanvas/PlayButton button 170,440,200,80 #FFFFFFFF interactable\n"
            "MainMenuCanvas/PlayButton/Caption label 170,440,200,80 #000000FF \"Play \\\"now\\\"\\nor later\"\n"
            "MainMenuCanvas/ShopButton image 170,540,200,80 #808080FF \"\"\n"
            "MainMenuCanvas/ShopButton button 170,540,200,80 #808080FF disabled\n"
            "MainMenuCanvas/ShopButton/Caption label 170,540,200,80 #000000FF \"Shop\"\n"
            "MainMenuCanvas/Volume image 120,670,300,20 #333333FF \"\"\n"
            "MainMenuCanvas/Volume slider 120,670,300,20 #333333FF 0.25\n"
            "MainMenuCanvas/Volume/Fill image 120,670,75,20 #FFFFFFFF \"\"\n"
            "MainMenuCanvas/List image 0,810,540,150 #00000000 \"\"\n"
            "MainMenuCanvas/List scroll 0,810,540,150 #00000000 vertical 0\n");
}

TEST(UIDump, LeavesOutDisabledWidgetsAndHiddenCanvases) {
  Menu ui;
  ui.shop->SetEnabled(false);  // the button component only: its image is still drawn
  // No frame is run after the change, so the dump has to reflect the enabled flag at once.
  const std::string dump = UIDump::ToString(ui.scene);
  EXPECT_NE(dump.find("ShopButton image"), std::string::npos);
  EXPECT_EQ(dump.find("ShopButton button"), std::string::npos);
  ui.canvas->SetEnabled(false);
  EXPECT_EQ(UIDump::ToString(ui.scene), "");
}

TEST(UIDump, LinesReadBackWithTheirTextUnescaped) {
  Menu ui;
  const auto caption = UIDump::Find(ui.scene, "MainMenuCanvas/PlayButton/Caption");
  ASSERT_TRUE(caption.has_value());
  EXPECT_EQ(caption->kind, "label");
  EXPECT_EQ(caption->text, "Play \"now\"\nor later");
  EXPECT_EQ((std::vector<int>{caption->x, caption->y, caption->width, caption->height}),
            (std::vector<int>{170, 440, 200, 80}));
  // This path has two lines, the image and the button, so the kind is given to pick one.
  const auto button = UIDump::Find(ui.scene, "MainMenuCanvas/ShopButton", "button");
  ASSERT_TRUE(button.has_value());
  EXPECT_EQ(button->text, "disabled");
  EXPECT_EQ(button->color, "#808080FF");
  EXPECT_FALSE(UIDump::Find(ui.scene, "MainMenuCanvas/Hidden").has_value());
  EXPECT_EQ(UIDump::Lines(ui.scene).size(), 13u);
}

TEST(UIDump, ParseTakesPathsWithSpacesAndRefusesOtherLines) {
  // The path holds spaces and a word Button of its own, so it cannot be cut at the first space: it
  // runs up to the kind standing before the numbers.
  const auto line = UIDump::Parse("Shop Canvas/Buy Button button -4,10,200,80 #FFFFFFFF interactable");
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->path, "Shop Canvas/Buy Button");
  EXPECT_EQ(line->x, -4);
  const char* refused[] = {
      "",
      "Canvas/A thing 0,0,1,1 #FFFFFFFF x",          // unknown kind
      "Canvas/A label 0,0,1 #FFFFFFFF \"x\"",         // three numbers
      "Canvas/A label 0,0,1,1 #FFFFFF \"x\"",         // six hex digits
      "Canvas/A label 0,0,1,1 #FFFFFFFF \"x",         // open quote
      "Canvas/A label 0,0,1,1 #FFFFFFFF \"bad \\q\"",  // unknown escape
  };
  for (const char* text : refused) EXPECT_FALSE(UIDump::Parse(text).has_value()) << text;
}

}  // namespace
