/*
 * Checks that a LocalDate is written by a culture's date pattern and that a moment becomes the
 * date of the local time zone.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/device/Culture.h"
#include "engine/device/LocalDate.h"
#include "support/ScopedEnvironment.h"

using engine::Culture;
using engine::LocalDate;

namespace {

TEST(LocalDate, TheShortFormFollowsEachCulturesPattern) {
  // A single d or M is written without padding, dd and MM with two digits and yyyy with four, so
  // the year 987 becomes "0987".
  const struct {
    LocalDate date;
    const char* culture;
    const char* text;
  } cases[] = {
      {{2026, 3, 7}, "en-US", "3/7/2026"},
      {{2026, 3, 7}, "en-GB", "07/03/2026"},
      {{2026, 3, 7}, "fr-FR", "07/03/2026"},
      {{2026, 3, 7}, "de-DE", "07.03.2026"},
      {{2026, 3, 7}, "", "03/07/2026"},
      {{2026, 11, 25}, "en-US", "11/25/2026"},
      {{2026, 11, 25}, "de-DE", "25.11.2026"},
      {{987, 1, 1}, "en-GB", "01/01/0987"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.date.Format(Culture::FromName(c.culture)), c.text) << c.text;
}

TEST(LocalDate, OnlyTheDateTokensAreReplaced) {
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"yyyy-MM-dd", "2026-03-07"},
      {"d. M. yyyy", "7. 3. 2026"},
      {"dMyyyy", "732026"},
      {"ddd yy", "ddd yy"},  // runs that are no token are copied as they are
      {"", ""},
  };
  for (const auto& c : cases) {
    // A culture built by hand brings in patterns that the table lacks.
    const Culture culture("xx", '.', c.pattern);
    EXPECT_EQ((LocalDate{2026, 3, 7}.Format(culture)), c.text) << c.pattern;
  }
}

TEST(LocalDate, TheDateIsTheLocalTimeZonesDate) {
  // 2026-03-07 23:30:00 UTC
  std::tm utc{};
  // std::tm counts years from 1900 and months from 0, so month 2 is March.
  utc.tm_year = 2026 - 1900;
  utc.tm_mon = 2;
  utc.tm_mday = 7;
  utc.tm_hour = 23;
  utc.tm_min = 30;
  // timegm reads the fields as UTC whatever TZ says; mktime would shift them by the local zone.
  const std::time_t moment = timegm(&utc);

  // POSIX zone strings count hours west of UTC, so "<+14>-14" is 14 hours ahead: 23:30 becomes
  // 13:30 on the 8th.
  const struct {
    const char* zone;
    LocalDate date;
  } cases[] = {
      {"UTC", {2026, 3, 7}},
      {"<+14>-14", {2026, 3, 8}},   // 13:30 the next day
      {"<-10>10", {2026, 3, 7}},    // 13:30 the same day
      {"<+01>-1", {2026, 3, 8}},    // 00:30 the next day
  };
  for (const auto& c : cases) {
    testing_support::ScopedEnvironment environment;
    environment.Set("TZ", c.zone);
    EXPECT_EQ(LocalDate::At(moment), c.date) << c.zone;
  }
}

}  // namespace
