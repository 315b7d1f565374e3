#pragma once
// A calendar date in the device's local time zone, and its short written form in a culture's
// pattern (the support mail's subject carries it). Tokens: d and dd (day), M and MM (month, "dd" and
// "MM" with a leading zero), yyyy (year, four digits at least); every other character is copied.
#include <ctime>
#include <string>

#include "engine/device/Culture.h"

namespace engine {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31

  static LocalDate Today();                 // from the system clock, in the local time zone (TZ)
  static LocalDate At(std::time_t moment);  // the local date at a moment (seconds since 1970 UTC)

  std::string Format(const Culture& culture = Culture::Current()) const;  // "3/7/2026" in en-US

  constexpr bool operator==(const LocalDate& other) const = default;
};

}  // namespace engine
