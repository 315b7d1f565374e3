#include "engine/device/LocalDate.h"

#include <string_view>

#include "engine/device/NumberFormat.h"

namespace engine {

namespace {
// Appends a number with at least `width` digits, zeros in front.
void AppendPadded(std::string& out, int value, std::size_t width) {
  const std::string digits = NumberFormat::Integer(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}
}  // namespace

LocalDate LocalDate::Today() { return At(std::time(nullptr)); }

LocalDate LocalDate::At(std::time_t moment) {
  std::tm local{};
  // localtime_r reads TZ; it fails only for moments outside the years an int can hold.
  if (!localtime_r(&moment, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string LocalDate::Format(const Culture& culture) const {
  const std::string_view pattern = culture.ShortDatePattern();
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    const char letter = pattern[at];
    std::size_t run = 1;
    while (at + run < pattern.size() && pattern[at + run] == letter) ++run;
    if ((letter == 'd' || letter == 'M') && run <= 2) {
      AppendPadded(text, letter == 'd' ? day : month, run);
    } else if (letter == 'y' && run == 4) {
      AppendPadded(text, year, 4);
    } else {
      text.append(pattern.substr(at, run));  // a separator, or a run that is no token
    }
    at += run;
  }
  return text;
}

}  // namespace engine
