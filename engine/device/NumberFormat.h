#pragma once
// The number texts shown to the player, in a culture's decimal separator. Rounding works on the
// exact decimal expansion of the binary value, half away from zero: 2.5 F0 is "3", 0.125 F2 is
// "0.13" (both exact in binary), while 2.675 F2 is "2.67" because the double nearest 2.675 lies below
// it. The Append forms add to the caller's string and allocate nothing while it has room (reserve the
// MAX_*_LENGTH below once), so a label can be rewritten every frame; the others return a new string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/device/Culture.h"

namespace engine {

class NumberFormat {
public:
  static constexpr std::size_t MAX_GENERAL_LENGTH = 13;  // "-1.234568E+38"
  static constexpr std::size_t MAX_INTEGER_LENGTH = 11;  // "-2147483648"
  static constexpr int MAX_DECIMALS = 9;
  // Longest fixed text: the sign, the 309 integer digits of the largest double, separator, decimals.
  static constexpr std::size_t MaxFixedLength(int decimals) { return 311 + static_cast<std::size_t>(decimals); }

  // General form of a float: at most 7 significant digits, no trailing zeros, no separator for whole
  // values; exponent form ("1.234568E+07", "1E-05") when the rounded decimal exponent is 7 or more, or
  // -5 or less. NaN is "NaN", infinities "Infinity" and "-Infinity"; -0 is "0".
  static void AppendGeneral(std::string& out, float value, const Culture& culture = Culture::Current());
  static std::string General(float value, const Culture& culture = Culture::Current());

  // Integer form: decimal digits, "-" before a negative value. The same in every culture.
  static void AppendInteger(std::string& out, std::int32_t value);
  static std::string Integer(std::int32_t value);

  // Fixed form with `decimals` decimals (0 to MAX_DECIMALS; "F0" and "F2" of the screens). A float
  // widens to double exactly, so both take this one path. A value that rounds to zero is written
  // without a minus sign ("0.00", not "-0.00"): the player reads a zero, not a tiny loss.
  static void AppendFixed(std::string& out, double value, int decimals, const Culture& culture = Culture::Current());
  static std::string Fixed(double value, int decimals, const Culture& culture = Culture::Current());
};

}  // namespace engine
