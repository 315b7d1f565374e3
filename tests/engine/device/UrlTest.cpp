/*
 * Checks how Url escapes text and what it does with a request to open a URL. Escaping is compared
 * with a table: a space becomes a plus, and other bytes outside the unreserved set become a
 * percent sign and two lower-case hex digits. Opening goes through an opener set for the whole
 * process, so the tests set it themselves and read the outcome from the return value and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Url.h"
#include "engine/device/UrlOpener.h"
#include "engine/log/Log.h"

namespace {

TEST(UrlTest, EscapesEachByteAsTheTableSays) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"Please enter your message below:\n", "Please+enter+your+message+below%3a%0a"},
      {"[Bladewood]", "%5bBladewood%5d"},
      {"03/07/2026", "03%2f07%2f2026"},
      {"a+b", "a%2bb"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {"keep-these_.~*()09AZaz", "keep-these_.~*()09AZaz"},
      {"\t\r\x7f", "%09%0d%7f"},
      // UTF-8 beyond ASCII, byte by byte: e-acute is C3 A9, the euro sign E2 82 AC.
      {"Caf\xc3\xa9 \xe2\x82\xac", "Caf%c3%a9+%e2%82%ac"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Url::Escape(c.text), c.escaped) << c.text;
}

TEST(UrlTest, WithoutAWindowARequestIsLoggedAndNeverOpened) {
  // Cleared explicitly, so the result doesn't depend on which test ran before.
  engine::Url::SetOpener(nullptr);
  engine::LogCapture log;
  EXPECT_FALSE(engine::Url::Open("https://bladewood.example/licence"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::INFO, "URL: not opened without a window: https://bladewood.example/licence"));
}

// The device's side of opening, which a test cannot do for real (it would start a browser): the
// URLs asked for, and a refusal when told to.
struct DeviceOpener : engine::UrlOpener {
  // Holds accepted URLs only: a refused one returns before it is recorded.
  std::vector<std::string> opened;
  // Null accepts every URL; otherwise this text becomes the error, which must turn up at the end
  // of the logged line.
  const char* refusal = nullptr;
  bool Open(const std::string& url, std::string& error) override {
    if (refusal) {
      error = refusal;
      return false;
    }
    opened.push_back(url);
    return true;
  }
};

TEST(UrlTest, WithTheFrontEndsOpenerTheDeviceOpensOrTheRefusalIsLogged) {
  const struct {
    const char* refusal;
    bool opened;
    engine::LogChannel channel;
    const char* line;
  } cases[] = {
      {nullptr, true, engine::LogChannel::INFO, "URL: opened mailto:support@bladewood.example"},
      {"no handler for mailto", false, engine::LogChannel::ERROR,
       "URL: cannot open mailto:support@bladewood.example: no handler for mailto"},
  };
  for (const auto& c : cases) {
    DeviceOpener device;
    device.refusal = c.refusal;
    // Url is given the address of a local, so the opener is cleared again before the iteration
    // ends and the device goes out of scope.
    engine::Url::SetOpener(&device);
    engine::LogCapture log;
    EXPECT_EQ(engine::Url::Open("mailto:support@bladewood.example"), c.opened) << c.line;
    EXPECT_EQ(device.opened.size(), c.opened ? 1u : 0u) << c.line;
    EXPECT_TRUE(log.Contains(c.channel, c.line)) << c.line;
    // A refusal by the device must not be reported as a missing window.
    EXPECT_FALSE(log.Contains(engine::LogChannel::INFO, "URL: not opened without a window: mailto:support@bladewood.example"))
        << c.line;
    engine::Url::SetOpener(nullptr);
  }
  EXPECT_FALSE(engine::Url::HasOpener());
}

}  // namespace
