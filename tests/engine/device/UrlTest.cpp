/*
 * Checks the escaping of text for a URL against a table of exact results, and the refusal to open
 * a link when there is no window. The second test reads the outcome from the captured log as well
 * as from the return value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Url.h"
#include "engine/log/Log.h"

namespace {

TEST(UrlTest, EscapesEachByteAsTheTableSays) {
  // A space becomes a plus, so a real plus must become %2b or the two could not be told apart. Hex
  // digits are lower case: the slash, 0x2F, gives %2f.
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
  engine::Url::SetWindowOpen(false);
  engine::LogCapture log;
  EXPECT_FALSE(engine::Url::Open("https://bladewood.example/licence"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::INFO, "URL: not opened without a window: https://bladewood.example/licence"));
}

}  // namespace
