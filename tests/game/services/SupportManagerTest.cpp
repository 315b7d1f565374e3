/*
 * Checks the escaping of text for the support mail link, the link built from it, and the component
 * that answers the contact and licence events. The first two tests call static functions on plain
 * strings. The others build a scene with one manager, set its addresses before loading, raise an
 * event and read the requested URLs back from the captured info log, because the opener is null
 * and a request then ends as a log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/AppInfo.h"
#include "engine/device/Culture.h"
#include "engine/device/LocalDate.h"
#include "engine/device/Url.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/GeneralEvents.h"
#include "game/services/SupportManager.h"

using game::SupportManager;

namespace {

// Requests matches this prefix at the start of a line and cuts it off to leave the bare URL, so it
// must equal the logged text to the last space. With a mismatch the tests that expect links would
// see an empty list.
constexpr const char* NOT_OPENED = "URL: not opened without a window: ";

TEST(SupportManagerTest, EscapesLikeThePlatformWithSpacesAsPercentTwenty) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"Please enter your message below:\n", "Please%20enter%20your%20message%20below%3a%0a"},
      {"[Bladewood] Player feedback 03/07/2026", "%5bBladewood%5d%20Player%20feedback%2003%2f07%2f2026"},
      {"a+b c", "a%2bb%20c"},
      {"Caf\xc3\xa9", "Caf%c3%a9"},
  };
  // The expected hex digits are lower case, and UTF-8 text is escaped byte by byte, so the two
  // bytes c3 a9 become %c3%a9. A plus in the input becomes %2b and a space %20, which is why no
  // plus may remain in the result.
  for (const auto& c : cases) {
    const std::string escaped = SupportManager::GetFormatedEscapeURL(c.text);
    EXPECT_EQ(escaped, c.escaped) << c.text;
    EXPECT_EQ(escaped.find('+'), std::string::npos) << c.text;
  }
}

TEST(SupportManagerTest, TheMailLinkKeepsTheAddressAndEscapesSubjectAndBody) {
  const struct {
    const char* product;
    const char* date;
    const char* link;
  } cases[] = {
      {"Bladewood", "03/07/2026",
       "mailto:support@bladewood.example?subject=%5bBladewood%5d%20Player%20feedback%2003%2f07%2f2026"
       "&body=Please%20enter%20your%20message%20below%3a%0a"},
      {"Blade [Wood] Caf\xc3\xa9", "07.03.2026",
       "mailto:support@bladewood.example?subject=%5bBlade%20%5bWood%5d%20Caf%c3%a9%5d%20Player%20feedback%2007.03.2026"
       "&body=Please%20enter%20your%20message%20below%3a%0a"},
  };
  for (const auto& c : cases) {
    const std::string link = SupportManager::BuildContactLink("support@bladewood.example", c.product, c.date);
    EXPECT_EQ(link, c.link) << c.product;
    EXPECT_EQ(link.find('+'), std::string::npos) << c.product;
  }
}

// The member order matters: the log is declared first so that it exists while the scene is built
// and used, and the manager reference is initialised from the scene above it.
struct SupportScene {
  engine::LogCapture log;
  engine::Scene scene;
  SupportManager& manager = scene.CreateObject("Support").AddComponent<SupportManager>();
  SupportScene() {
    engine::Url::SetOpener(nullptr);
    manager.m_mailSupport = "support@bladewood.example";
    manager.m_eulaLink = "https://bladewood.example/licence";
  }
  std::vector<std::string> Requests() const {
    std::vector<std::string> urls;
    for (const std::string& line : log.Messages(engine::LogChannel::INFO)) {
      if (line.rfind(NOT_OPENED, 0) == 0) urls.push_back(line.substr(std::string(NOT_OPENED).size()));
    }
    return urls;
  }
};

TEST(SupportManagerTest, TheMenusEventsOpenTheMailLinkAndTheLicencePage) {
  SupportScene world;
  world.scene.Load();
  const std::string product = engine::AppInfo::ProductName();
  const std::string version = engine::AppInfo::Version();
  // The product name is shared by the whole process, so it is put back straight after the event.
  // The expected link still names Bladewood, which holds only if the link is built while the event
  // is being raised.
  engine::AppInfo::SetProduct("Bladewood", version);
  game::GeneralEvents::ContactUs();
  engine::AppInfo::SetProduct(product, version);
  game::GeneralEvents::CheckEULA();
  // The date in the current culture's short pattern: en-US writes "3/7/2026", escaped "3%2f7%2f2026".
  const std::string expectedMail =
      SupportManager::BuildContactLink("support@bladewood.example", "Bladewood", engine::LocalDate::Today().Format());
  EXPECT_EQ(world.Requests(), (std::vector<std::string>{expectedMail, "https://bladewood.example/licence"}));
}

TEST(SupportManagerTest, AnEmptyLicenceAddressOpensNothing) {
  SupportScene world;
  world.manager.m_eulaLink.clear();
  world.scene.Load();
  game::GeneralEvents::CheckEULA();
  EXPECT_TRUE(world.Requests().empty());
}

TEST(SupportManagerTest, ASecondManagerRemovesItselfAndTheFirstHandlesTheEventsAlone) {
  SupportScene world;
  engine::SceneObject& other = world.scene.CreateObject("Menu");
  // A different address shows who answered: the wrong manager would leave this URL in the log, and
  // two listeners would leave two entries.
  other.AddComponent<SupportManager>().m_eulaLink = "https://elsewhere.example/";
  world.scene.Load();
  world.scene.Frame();
  EXPECT_EQ(SupportManager::instance, &world.manager);
  EXPECT_EQ(other.GetComponent<SupportManager>(), nullptr) << "the component went";
  EXPECT_NE(world.scene.Find("Menu"), nullptr) << "its object stays";
  game::GeneralEvents::CheckEULA();
  EXPECT_EQ(world.Requests(), (std::vector<std::string>{"https://bladewood.example/licence"}));
}

}  // namespace
