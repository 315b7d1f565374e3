/*
 * Holds two tables that tie a section's key in the screens file to the Screens member that keeps
 * it, the nodes it must hold and, for some templates, the kind of its root. A section names its
 * member by pointer to member, so one loop over a table can read into or check a Screens object
 * without a branch per screen. Both tables are function-local statics, built on the first call and
 * then shared unchanged by later callers.
 */
#include "app/content/Screens.h"

namespace app {

namespace {
using Kind = ScreenNode::Kind;
}  // namespace

// A new screen needs a ScreenNode member in Screens and a row here that points to it. The
// reference stays valid for the rest of the run, and the names are views of string literals, so a
// caller may keep either.
const std::vector<Screens::Section>& Screens::ScreenSections() {
  // The closing nullopt leaves the root's kind open: a screen's root may be a panel, an image or
  // another kind. In the lists, PlayButton must be a button, while MainButtons, asked for as a
  // PANEL, may also be an image.
  static const std::vector<Section> sections = {
      {"title",
       &Screens::title,
       {{MAIN_BUTTONS, Kind::PANEL}, {PLAY_BUTTON, Kind::BUTTON}, {SHOP_BUTTON, Kind::BUTTON},
        {UPGRADES_BUTTON, Kind::BUTTON}, {SOUND_BUTTON, Kind::BUTTON}, {VIBRATION_BUTTON, Kind::BUTTON},
        {REDUCE_FLASHING_BUTTON, Kind::BUTTON},
        {CONTACT_BUTTON, Kind::BUTTON}, {LICENCE_BUTTON, Kind::BUTTON}, {VERSION_LABEL, Kind::LABEL},
        {CURRENCY_LABEL, Kind::LABEL}},
       std::nullopt},
      {"hud",
       &Screens::hud,
       {{SCORE_ROW_LABEL, Kind::LABEL}, {SCORE_LABEL, Kind::LABEL}, {COMBO_LABEL, Kind::LABEL},
        {COMBO_GAUGE, Kind::SLIDER}, {MULTIPLIER, Kind::PANEL}, {MULTIPLIER_CROSS, Kind::LABEL},
        {MULTIPLIER_VALUE, Kind::LABEL}, {HEALTH_LABEL, Kind::LABEL}, {HEALTH_ICON, Kind::IMAGE},
        {HEART_PIECE_LEFT, Kind::IMAGE}, {HEART_PIECE_RIGHT, Kind::IMAGE}, {FIRE_EFFECT, Kind::IMAGE}, {PERFECT_TEXT, Kind::LABEL}, {DISTANCE_LABEL, Kind::LABEL}},
       std::nullopt},
      {"tutorial",
       &Screens::tutorial,
       {{TOP_BAND, Kind::IMAGE}, {BOTTOM_BAND, Kind::IMAGE}, {TUTORIAL_BACKGROUND, Kind::IMAGE},
        {TUTORIAL_TEXT, Kind::LABEL}, {FINISHED_TUTORIAL_TEXT, Kind::LABEL}},
       std::nullopt},
      {"gameOver",
       &Screens::gameOver,
       {{SCORE_BLOCK, Kind::PANEL}, {RUN_SCORE_LABEL, Kind::LABEL}, {BEST_SCORE_LABEL, Kind::LABEL},
        {NEW_BEST_BLOCK, Kind::PANEL}, {NEW_BEST_LABEL, Kind::LABEL}, {RUN_DISTANCE_LABEL, Kind::LABEL},
        {CURRENCY_GAIN_LABEL, Kind::LABEL}, {ADVERT_BUTTON, Kind::BUTTON}, {REPLAY_BUTTON, Kind::BUTTON}},
       std::nullopt},
      {"shop",
       &Screens::shop,
       {{SHOP_TITLE, Kind::LABEL}, {SHOP_TABS, Kind::PANEL}, {SHOP_LIST, Kind::SCROLL},
        {CLOSE_SHOP_BUTTON, Kind::BUTTON}},
       std::nullopt},
      {"upgrades", &Screens::upgrades, {{UPGRADE_LIST, Kind::PANEL}, {CLOSE_UPGRADES_BUTTON, Kind::BUTTON}},
       std::nullopt},
      {"debug",
       &Screens::debug,
       {{DEBUG_WINDOW, Kind::PANEL}, {DEBUG_SHOW_BUTTON, Kind::BUTTON}, {GRANT_BUTTON, Kind::BUTTON},
        {COLLIDER_BUTTON, Kind::BUTTON}, {FPS_LABEL, Kind::LABEL}},
       std::nullopt},
  };
  return sections;
}

const std::vector<Screens::Section>& Screens::TemplateSections() {
  // A root kind is set for shopButton, shopTab and gaugeCell, while the two upgrade parts accept
  // any root. An empty list, as for shopTab, asks for nothing below the root. "Price" is required
  // in three templates without a clash, since names need to be unique only within one template.
  static const std::vector<Section> sections = {
      {"shopButton",
       &Screens::shopButton,
       {{ITEM_PICTURE, Kind::IMAGE}, {ITEM_MAIN_COLOR, Kind::IMAGE}, {ITEM_GRADIENT_COLOR, Kind::IMAGE},
        {ITEM_PRICE_HOLDER, Kind::PANEL}, {ITEM_PRICE, Kind::LABEL}, {ITEM_CHECK_BOX, Kind::IMAGE},
        {ITEM_CHECK_MARK, Kind::IMAGE}},
       Kind::BUTTON},
      {"shopTab", &Screens::shopTab, {}, Kind::BUTTON},
      {"cellGaugePart",
       &Screens::cellGaugePart,
       {{PART_ICON, Kind::IMAGE}, {PART_NAME, Kind::LABEL}, {PART_PRICE, Kind::LABEL}, {PART_BUY_BUTTON, Kind::BUTTON},
        {PART_GAUGE, Kind::PANEL}},
       std::nullopt},
      {"basicPart",
       &Screens::basicPart,
       {{PART_ICON, Kind::IMAGE}, {PART_NAME, Kind::LABEL}, {PART_PRICE, Kind::LABEL}, {PART_BUY_BUTTON, Kind::BUTTON},
        {PART_AMOUNT, Kind::LABEL}},
       std::nullopt},
      {"gaugeCell", &Screens::gaugeCell, {}, Kind::IMAGE},
  };
  return sections;
}

}  // namespace app
