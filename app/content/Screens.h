#pragma once
// The authored screens of the game, read from screens.json by ScreenLoader: one widget tree per
// screen and the templates the screens clone (a shop button, a shop tab, an upgrade part, a gauge
// cell). The names below are the nodes the game needs: the loader refuses a file without them, and
// the screen builders and the autoplay bot find the widgets by them.
#include <optional>
#include <string_view>
#include <vector>

#include "app/content/ScreenNode.h"

namespace app {

struct Screens {
  // One node the game needs, and the kind it must be (PANEL: any kind, every node can group).
  struct Required {
    std::string_view name;
    ScreenNode::Kind kind;
  };
  // One section of the file: its key, where it is kept, and the nodes it must hold.
  struct Section {
    std::string_view key;
    ScreenNode Screens::*node;
    std::vector<Required> required;
    std::optional<ScreenNode::Kind> rootKind;  // a template's root must be of this kind
  };

  // Title screen (MainMenuCanvas).
  static constexpr std::string_view MAIN_BUTTONS = "MainButtons";
  static constexpr std::string_view PLAY_BUTTON = "PlayButton";
  static constexpr std::string_view SHOP_BUTTON = "ShopButton";
  static constexpr std::string_view UPGRADES_BUTTON = "UpgradesButton";
  static constexpr std::string_view SOUND_BUTTON = "SoundButton";
  static constexpr std::string_view VIBRATION_BUTTON = "VibrationButton";
  static constexpr std::string_view REDUCE_FLASHING_BUTTON = "ReduceFlashingButton";
  static constexpr std::string_view CONTACT_BUTTON = "ContactButton";
  static constexpr std::string_view LICENCE_BUTTON = "LicenceButton";
  static constexpr std::string_view VERSION_LABEL = "VersionLabel";
  static constexpr std::string_view CURRENCY_LABEL = "CurrencyLabel";
  // HUD (InGameCanvas).
  static constexpr std::string_view SCORE_ROW_LABEL = "ScoreRowLabel";
  static constexpr std::string_view SCORE_LABEL = "ScoreLabel";
  static constexpr std::string_view COMBO_LABEL = "ComboLabel";
  static constexpr std::string_view COMBO_GAUGE = "ComboGauge";
  static constexpr std::string_view MULTIPLIER = "Multiplier";
  static constexpr std::string_view MULTIPLIER_CROSS = "MultiplierCross";
  static constexpr std::string_view MULTIPLIER_VALUE = "MultiplierValue";
  static constexpr std::string_view HEALTH_LABEL = "HealthLabel";
  static constexpr std::string_view HEALTH_ICON = "HealthIcon";
  static constexpr std::string_view HEART_PIECE_LEFT = "HeartPieceLeft";    // the halves of a heart a hit breaks
  static constexpr std::string_view HEART_PIECE_RIGHT = "HeartPieceRight";
  static constexpr std::string_view FIRE_EFFECT = "FireEffect";
  static constexpr std::string_view PERFECT_TEXT = "PerfectText";
  static constexpr std::string_view DISTANCE_LABEL = "DistanceLabel";
  // Game over (GameOverCanvas).
  static constexpr std::string_view SCORE_BLOCK = "ScoreBlock";
  static constexpr std::string_view RUN_SCORE_LABEL = "RunScoreLabel";
  static constexpr std::string_view BEST_SCORE_LABEL = "BestScoreLabel";
  static constexpr std::string_view NEW_BEST_BLOCK = "NewBestBlock";
  static constexpr std::string_view NEW_BEST_LABEL = "NewBestLabel";
  static constexpr std::string_view RUN_DISTANCE_LABEL = "RunDistanceLabel";
  static constexpr std::string_view CURRENCY_GAIN_LABEL = "CurrencyGainLabel";
  static constexpr std::string_view ADVERT_BUTTON = "AdvertButton";
  static constexpr std::string_view REPLAY_BUTTON = "ReplayButton";
  // Shop panel.
  static constexpr std::string_view SHOP_TITLE = "ShopTitle";
  static constexpr std::string_view SHOP_TABS = "ShopTabs";
  static constexpr std::string_view SHOP_LIST = "ShopList";
  static constexpr std::string_view CLOSE_SHOP_BUTTON = "CloseShopButton";
  // Upgrade panel.
  static constexpr std::string_view UPGRADE_LIST = "UpgradeList";
  static constexpr std::string_view CLOSE_UPGRADES_BUTTON = "CloseUpgradesButton";
  // Tutorial overlay.
  static constexpr std::string_view TOP_BAND = "TopBand";
  static constexpr std::string_view BOTTOM_BAND = "BottomBand";
  static constexpr std::string_view TUTORIAL_BACKGROUND = "TutorialBackground";
  static constexpr std::string_view TUTORIAL_TEXT = "TutorialText";
  static constexpr std::string_view FINISHED_TUTORIAL_TEXT = "FinishedTutorialText";
  // Debug panel (--debug).
  static constexpr std::string_view DEBUG_WINDOW = "DebugWindow";
  static constexpr std::string_view DEBUG_SHOW_BUTTON = "DebugShowButton";
  static constexpr std::string_view GRANT_BUTTON = "GrantCurrencyButton";
  static constexpr std::string_view COLLIDER_BUTTON = "ColliderButton";
  static constexpr std::string_view FPS_LABEL = "FPSLabel";
  // Shop button template.
  static constexpr std::string_view ITEM_PICTURE = "Picture";
  static constexpr std::string_view ITEM_MAIN_COLOR = "MainColor";
  static constexpr std::string_view ITEM_GRADIENT_COLOR = "GradientColor";
  static constexpr std::string_view ITEM_PRICE_HOLDER = "PriceHolder";
  static constexpr std::string_view ITEM_PRICE = "Price";
  static constexpr std::string_view ITEM_CHECK_BOX = "CheckBox";
  static constexpr std::string_view ITEM_CHECK_MARK = "CheckMark";
  // Upgrade part templates (the cell-gauge part and the basic part).
  static constexpr std::string_view PART_ICON = "Icon";
  static constexpr std::string_view PART_NAME = "Name";
  static constexpr std::string_view PART_PRICE = "Price";
  static constexpr std::string_view PART_BUY_BUTTON = "BuyButton";
  static constexpr std::string_view PART_GAUGE = "Gauge";
  static constexpr std::string_view PART_AMOUNT = "Amount";

  ScreenNode title;
  ScreenNode hud;
  ScreenNode tutorial;
  ScreenNode gameOver;
  ScreenNode shop;
  ScreenNode upgrades;
  ScreenNode debug;
  // Templates: the root of each is the cloned object.
  ScreenNode shopButton;     // a BUTTON
  ScreenNode shopTab;        // a BUTTON
  ScreenNode cellGaugePart;  // a weapon track's part
  ScreenNode basicPart;      // a basic upgrade's part
  ScreenNode gaugeCell;      // an IMAGE

  // The sections of the file, "screens" first, then "templates", each in this order.
  static const std::vector<Section>& ScreenSections();
  static const std::vector<Section>& TemplateSections();
};

}  // namespace app
