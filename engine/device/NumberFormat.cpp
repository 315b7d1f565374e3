#include "engine/device/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace engine {

namespace {
constexpr int GENERAL_DIGITS = 7;
constexpr int LOWEST_WRITTEN_OUT_EXPONENT = -4;  // 0.0001 is written out, 0.00001 is 1E-05
constexpr int HIGHEST_WRITTEN_OUT_EXPONENT = 6;  // 1234567 is written out, 12345678 is 1.234568E+07

// Appends the text of NaN or of an infinity; false for a finite value, which it leaves to the caller.
bool AppendNonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
  } else {
    return false;
  }
  return true;
}

// Adds one unit in the last place to the digits in [first, last), stepping over a '.'. Returns true
// when the carry runs out of the first digit (all nines, now all zeros): the caller adds a leading 1.
bool RoundUp(char* first, char* last) {
  while (last != first) {
    --last;
    if (*last == '.') continue;
    if (*last != '9') {
      ++*last;
      return false;
    }
    *last = '0';
  }
  return true;
}

// How many decimals the exact expansion of a finite magnitude has: m / 2^k with m odd has k.
int ExactDecimals(double magnitude) {
  if (magnitude == 0.0) return 0;
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // a double has 53 bits
  const int bits = 53 - exponent - std::countr_zero(mantissa);
  return bits > 0 ? bits : 0;
}
}  // namespace

void NumberFormat::AppendGeneral(std::string& out, float value, const Culture& culture) {
  if (AppendNonFinite(out, value)) return;
  if (value == 0.0f) {  // also -0: the player reads a zero
    out += '0';
    return;
  }
  // The exact expansion of a float has at most 112 significant digits (m * 5^k with m < 2^24 and
  // k <= 149), so this scientific text, "d.ddd...e-XX", holds every digit: the rounding below works on
  // the value itself, not on an already rounded text.
  constexpr int EXACT_PRECISION = 120;
  char exact[EXACT_PRECISION + 16];
  const auto written = std::to_chars(exact, std::end(exact), std::fabs(static_cast<double>(value)),
                                     std::chars_format::scientific, EXACT_PRECISION);
  assert(written.ec == std::errc() && "the buffer holds any float's exact expansion");
  char digits[GENERAL_DIGITS];
  digits[0] = exact[0];
  std::copy(exact + 2, exact + 1 + GENERAL_DIGITS, digits + 1);
  const char* exponentText = std::find(exact, written.ptr, 'e') + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, written.ptr, exponent);
  if (exact[1 + GENERAL_DIGITS] >= '5' && RoundUp(digits, digits + GENERAL_DIGITS)) {
    digits[0] = '1';  // 9999999.5 -> 1E+07
    ++exponent;
  }
  int count = GENERAL_DIGITS;
  while (count > 1 && digits[count - 1] == '0') --count;

  if (value < 0.0f) out += '-';
  const char separator = culture.DecimalSeparator();
  if (exponent < LOWEST_WRITTEN_OUT_EXPONENT || exponent > HIGHEST_WRITTEN_OUT_EXPONENT) {
    out += digits[0];
    if (count > 1) {
      out += separator;
      out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    out += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) out += '0';
    AppendInteger(out, std::abs(exponent));
  } else if (exponent < 0) {
    out += '0';
    out += separator;
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits, static_cast<std::size_t>(count));
  } else {
    const int integerDigits = exponent + 1;
    out.append(digits, static_cast<std::size_t>(std::min(count, integerDigits)));
    if (count > integerDigits) {
      out += separator;
      out.append(digits + integerDigits, static_cast<std::size_t>(count - integerDigits));
    } else {
      out.append(static_cast<std::size_t>(integerDigits - count), '0');
    }
  }
}

std::string NumberFormat::General(float value, const Culture& culture) {
  std::string text;
  AppendGeneral(text, value, culture);
  return text;
}

void NumberFormat::AppendInteger(std::string& out, std::int32_t value) {
  char text[MAX_INTEGER_LENGTH];
  const auto written = std::to_chars(std::begin(text), std::end(text), value);
  out.append(text, written.ptr);
}

std::string NumberFormat::Integer(std::int32_t value) {
  std::string text;
  AppendInteger(text, value);
  return text;
}

void NumberFormat::AppendFixed(std::string& out, double value, int decimals, const Culture& culture) {
  assert(decimals >= 0 && decimals <= MAX_DECIMALS && "a fixed form has 0 to MAX_DECIMALS decimals");
  decimals = std::clamp(decimals, 0, MAX_DECIMALS);
  if (AppendNonFinite(out, value)) return;
  const double magnitude = std::fabs(value);
  // to_chars rounds the exact value half to even; half away from zero differs only on a tie, and a
  // tie is an exact expansion that ends one place after the last decimal kept. Only then are the
  // exact digits written and rounded here; otherwise to_chars's text is already the right one.
  const int exactDecimals = ExactDecimals(magnitude);
  const bool tiePossible = exactDecimals == decimals + 1;
  char text[MaxFixedLength(MAX_DECIMALS) + 2];
  char* first = text + 1;  // room for the leading 1 of a carry (9.995 -> 10.00)
  auto [last, error] = std::to_chars(first, std::end(text), magnitude, std::chars_format::fixed,
                                     tiePossible ? exactDecimals : decimals);
  assert(error == std::errc() && "the buffer holds the largest double's fixed text");
  if (tiePossible) {
    --last;
    const bool up = *last >= '5';
    if (decimals == 0) --last;  // the '.' before the dropped digit
    if (up && RoundUp(first, last)) *--first = '1';
  }
  const bool zero = std::all_of(first, last, [](char c) { return c == '0' || c == '.'; });
  if (std::signbit(value) && !zero) out += '-';
  for (const char* c = first; c != last; ++c) out += *c == '.' ? culture.DecimalSeparator() : *c;
}

std::string NumberFormat::Fixed(double value, int decimals, const Culture& culture) {
  std::string text;
  AppendFixed(text, value, decimals, culture);
  return text;
}

}  // namespace engine
