/*
 * Checks how a Culture is found, by name, from the locale variables or as the current one, and
 * which separator and date pattern it carries. Names that are not in the table end up as the
 * invariant culture, whose name is empty. The current culture is shared by the whole process, so a
 * test that sets it has to put it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Culture.h"
#include "support/ScopedEnvironment.h"

using engine::Culture;

namespace {

TEST(Culture, TheTableGivesEachCulturesSeparatorAndDatePattern) {
  const struct {
    const char* name;
    char separator;
    const char* pattern;
  } cases[] = {
      {"en-US", '.', "M/d/yyyy"},
      {"en-GB", '.', "dd/MM/yyyy"},
      {"fr-FR", ',', "dd/MM/yyyy"},
      {"de-DE", ',', "dd.MM.yyyy"},
      {"", '.', "MM/dd/yyyy"},
  };
  for (const auto& c : cases) {
    bool known = false;
    const Culture culture = Culture::FromName(c.name, &known);
    EXPECT_TRUE(known) << c.name;
    EXPECT_EQ(culture.Name(), c.name);
    EXPECT_EQ(culture.DecimalSeparator(), c.separator) << c.name;
    EXPECT_EQ(culture.ShortDatePattern(), c.pattern) << c.name;
  }
  EXPECT_EQ(Culture::FromName(""), Culture::Invariant());
  EXPECT_TRUE(Culture::Invariant().IsInvariant());
}

TEST(Culture, NamesAreReadInAnyCaseWithEitherSeparator) {
  // An unknown name and "invariant" both give the empty culture name, so the flag alone tells them
  // apart.
  const struct {
    const char* name;
    bool known;
    const char* culture;
  } cases[] = {
      {"fr-FR", true, "fr-FR"},
      {"fr_FR", true, "fr-FR"},
      {"FR-fr", true, "fr-FR"},
      {"de_de", true, "de-DE"},
      {"EN-US", true, "en-US"},
      {"invariant", true, ""},
      {"Invariant", true, ""},
      {"xx-YY", false, ""},
      {"fr", false, ""},
      {"fr-FRA", false, ""},
      {"fr-FR.UTF-8", false, ""},  // a locale variable's codeset is no part of a culture name
      {"C", false, ""},
      {" fr-FR", false, ""},
  };
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected answer, so a call that failed to write it
    // would be noticed.
    bool known = !c.known;
    EXPECT_EQ(Culture::FromName(c.name, &known).Name(), c.culture) << c.name;
    EXPECT_EQ(known, c.known) << c.name;
  }
}

TEST(Culture, TheEnvironmentsFirstNonEmptyLocaleVariableNamesTheCulture) {
  // The variables stand in order of precedence. Codeset and modifier are cut off before the
  // lookup: "de_DE.ISO-8859-15@euro" becomes "de_DE" and is found as "de-DE". FromName itself
  // refuses such suffixes.
  const struct {
    const char* lcAll;  // nullptr: not set
    const char* lcNumeric;
    const char* lang;
    const char* culture;
  } cases[] = {
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "fr_FR.UTF-8", "fr-FR"},
      {nullptr, nullptr, "de_DE@euro", "de-DE"},
      {nullptr, nullptr, "de_DE.ISO-8859-15@euro", "de-DE"},
      {nullptr, nullptr, "en_GB", "en-GB"},
      {nullptr, nullptr, "en_US.utf8", "en-US"},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", "de-DE"},
      {"en_GB.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "en-GB"},
      {"", "", "fr_FR.UTF-8", "fr-FR"},  // empty variables are skipped
      {"", "de_DE", "", "de-DE"},
      {"C", nullptr, "fr_FR.UTF-8", ""},  // the first one set decides, even when it is C
      {"C.UTF-8", nullptr, "fr_FR.UTF-8", ""},
      {nullptr, "POSIX", "de_DE", ""},
      {nullptr, nullptr, "ja_JP.UTF-8", ""},
      {nullptr, nullptr, "fr", ""},
      {nullptr, nullptr, ".UTF-8", ""},
  };
  for (const auto& c : cases) {
    testing_support::ScopedEnvironment environment;
    // All three are set in every case, absent ones as nullptr, so that the locale of the machine
    // running the test cannot decide the result.
    environment.Set("LC_ALL", c.lcAll);
    environment.Set("LC_NUMERIC", c.lcNumeric);
    environment.Set("LANG", c.lang);
    EXPECT_EQ(Culture::FromEnvironment().Name(), c.culture)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(Culture, TheCurrentCultureIsTheOneLastSet) {
  // Kept for the last line of the test, so that later tests in this process format with the
  // culture they expect.
  const Culture before = Culture::Current();
  Culture::SetCurrent(Culture::FromName("de-DE"));
  EXPECT_EQ(Culture::Current().Name(), "de-DE");
  EXPECT_EQ(Culture::Current().DecimalSeparator(), ',');
  Culture::SetCurrent(Culture::Invariant());
  EXPECT_TRUE(Culture::Current().IsInvariant());
  Culture::SetCurrent(before);
}

}  // namespace
