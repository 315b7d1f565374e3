/*
 * Checks the three number forms, general, integer and fixed, against exact texts. The culture
 * supplies just the decimal separator; digits, rounding and the words for NaN and infinity stay
 * the same. Each form either returns a new string or, as an Append call, adds to an existing one.
 * A call that names no culture uses the current one, which is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/device/Culture.h"
#include "engine/device/NumberFormat.h"

using engine::Culture;
using engine::NumberFormat;

namespace {

const Culture INVARIANT = Culture::Invariant();
const Culture FRENCH = Culture::FromName("fr-FR");
const Culture GERMAN = Culture::FromName("de-DE");

// Both are floats; the fixed form takes a double, and they stay NaN and infinity when widened.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

TEST(NumberFormat, TheGeneralFormOfAFloatHasSevenSignificantDigitsAtMost) {
  // Values are rounded to seven significant digits first and then laid out, with trailing zeros
  // dropped. From 1E+07 up and below 1E-04 the exponent form is used, with at least two exponent
  // digits: 1234567 stays plain, 10000000 becomes "1E+07". The tie 12345665 shows the rounding:
  // seven digits give 1.234567, where rounding to even would give 1.234566.
  const struct {
    float value;
    const char* text;       // with a '.' separator
    const char* frenchText;  // with a ',' separator
  } cases[] = {
      {2.0f, "2", "2"},
      {1.5f, "1.5", "1,5"},
      {-0.5f, "-0.5", "-0,5"},
      {0.0f, "0", "0"},
      {-0.0f, "0", "0"},
      {47.0f, "47", "47"},
      {120.0f, "120", "120"},
      {1234567.0f, "1234567", "1234567"},
      {1000000.0f, "1000000", "1000000"},
      {12345678.0f, "1.234568E+07", "1,234568E+07"},
      {-12345678.0f, "-1.234568E+07", "-1,234568E+07"},
      {10000000.0f, "1E+07", "1E+07"},
      {0.0001f, "0.0001", "0,0001"},          // the float lies just below 1E-04: rounding carries up
      {0.00001f, "1E-05", "1E-05"},           // likewise below 1E-05, and written as an exponent
      {0.000015f, "1.5E-05", "1,5E-05"},
      {0.00012345f, "0.00012345", "0,00012345"},
      {0.1f, "0.1", "0,1"},                   // 0.100000001490116...: the eighth digit is dropped
      {1.0f / 3.0f, "0.3333333", "0,3333333"},
      {2.0f / 3.0f, "0.6666667", "0,6666667"},
      {999999.9375f, "999999.9", "999999,9"},
      {0.0099999998f, "0.01", "0,01"},        // all nines round up into a new digit
      {99999997952.0f, "1E+11", "1E+11"},
      {1234568.5f, "1234569", "1234569"},     // exact ties go away from zero, not to even
      {-1234568.5f, "-1234569", "-1234569"},
      {12345665.0f, "1.234567E+07", "1,234567E+07"},
      {FLT_MAX, "3.402823E+38", "3,402823E+38"},
      {-FLT_MAX, "-3.402823E+38", "-3,402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45", "1,401298E-45"},
      {NOT_A_NUMBER, "NaN", "NaN"},
      {INFINITE, "Infinity", "Infinity"},
      {-INFINITE, "-Infinity", "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::General(c.value, INVARIANT), c.text) << c.text;
    // The American culture shares the point with the invariant one, and the German culture shares
    // the comma with the French one, so two columns serve four cultures.
    EXPECT_EQ(NumberFormat::General(c.value, Culture::FromName("en-US")), c.text) << c.text;
    EXPECT_EQ(NumberFormat::General(c.value, FRENCH), c.frenchText) << c.text;
    EXPECT_EQ(NumberFormat::General(c.value, GERMAN), c.frenchText) << c.text;
    // The constant must cover the longest form, with sign, seven digits, separator and exponent:
    // "-3.402823E+38" takes 13 characters.
    EXPECT_LE(std::string(c.text).size(), NumberFormat::MAX_GENERAL_LENGTH) << c.text;
  }
}

TEST(NumberFormat, TheIntegerFormIsPlainDecimal) {
  // INT32_MIN has no positive counterpart in 32 bits, so code that negates the value before
  // writing its digits would overflow on it.
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {47, "47"},  // a frame of 0.021 s, 47.6 frames a second, dropped to a whole number
      {-1, "-1"},
      {62, "62"},
      {INT32_MAX, "2147483647"},
      {INT32_MIN, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::Integer(c.value), c.text);
}

TEST(NumberFormat, FixedFormsRoundTheExactValueHalfAwayFromZero) {
  // Rounding looks at the exact binary value, not at the decimal text in the source: 0.125 is a
  // true tie and goes up to 0.13, while 2.675 is stored slightly lower and gives 2.67. The float
  // entries keep their own error when widened to double. With 0 decimals no separator is written.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.5, 0, "3"},  // exact in binary: a true tie
      {0.5, 0, "1"},
      {-2.5, 0, "-3"},
      {9.5, 0, "10"},
      {999.5, 0, "1000"},
      {2.4999, 0, "2"},
      {50.0, 0, "50"},
      {0.0, 0, "0"},
      {0.125, 2, "0.13"},  // exact in binary: a true tie
      {0.625, 2, "0.63"},
      {-0.625, 2, "-0.63"},
      {9.875, 2, "9.88"},
      {0.1251, 2, "0.13"},
      {0.1249, 2, "0.12"},
      {2.675, 2, "2.67"},  // the nearest double is 2.67499999999999982236431605997495353221893310546875
      {1.005, 2, "1.00"},  // and 1.00499999999999989341858963598497211933135986328125
      {2.675f, 2, "2.67"},
      {9.999, 2, "10.00"},
      {12.5, 2, "12.50"},
      {0.0, 2, "0.00"},
      {0.1f, 2, "0.10"},
      {123456789.125, 2, "123456789.13"},
      {1e20, 0, "100000000000000000000"},
      {0.25, 1, "0.3"},
      {0.35, 1, "0.3"},  // 0.34999999999999997779553950749686919152736663818359375
      {1.0 / 3.0, 9, "0.333333333"},
      {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      // A value that rounds to zero is a zero: no minus sign.
      {-0.0, 0, "0"},
      {-0.4, 0, "0"},
      {-0.5, 0, "-1"},
      {-0.001, 2, "0.00"},
      {-0.005, 2, "-0.01"},  // the double lies just above 0.005 in magnitude
      {-std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      {NOT_A_NUMBER, 2, "NaN"},
      {INFINITE, 0, "Infinity"},
      {-INFINITE, 2, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals, INVARIANT), c.text) << c.text;
  }
}

TEST(NumberFormat, FixedFormsUseTheCulturesSeparator) {
  const struct {
    double value;
    int decimals;
    // A reference works here for the temporary en-GB culture too: bound in the braces of the
    // array, it lives as long as the array.
    const Culture& culture;
    const char* text;
  } cases[] = {
      {12.5, 2, FRENCH, "12,50"},
      {12.5, 2, GERMAN, "12,50"},
      {12.5, 2, Culture::FromName("en-GB"), "12.50"},
      {-0.125, 2, FRENCH, "-0,13"},
      {2.5, 0, FRENCH, "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals, c.culture), c.text) << c.text;
}

TEST(NumberFormat, TheLargestDoubleIsWrittenInFull) {
  // The largest double has 309 digits before the separator. With the minus sign, the separator and
  // two decimals that makes 313 characters, the longest text this form can give for two decimals,
  // so the length must match the limit exactly.
  const std::string text = NumberFormat::Fixed(-DBL_MAX, 2, INVARIANT);
  EXPECT_EQ(text.rfind("-17976931348623157", 0), 0u) << text;
  EXPECT_EQ(text.size(), NumberFormat::MaxFixedLength(2));
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(NumberFormat, TheAppendFormsAddToTheTextAndKeepItsBuffer) {
  std::string text;
  // The address is taken after reserving, because reserving may move the text. The finished text
  // has 28 characters and fits into the 64, so nothing below needs a new buffer.
  text.reserve(64);
  const char* buffer = text.data();
  text = "x";
  NumberFormat::AppendGeneral(text, 1.5f, FRENCH);
  text += ' ';
  NumberFormat::AppendInteger(text, -47);
  text += ' ';
  NumberFormat::AppendFixed(text, 12.5, 2, FRENCH);
  text += ' ';
  // The culture belongs to the single call: this number gets a point in the same string where the
  // earlier ones got commas.
  NumberFormat::AppendGeneral(text, -12345678.0f, INVARIANT);
  EXPECT_EQ(text, "x1,5 -47 12,50 -1.234568E+07");
  EXPECT_EQ(text.data(), buffer) << "a reserved string is written in place";
}

TEST(NumberFormat, TheCurrentCultureIsTheDefault) {
  // Saved so that the last line can restore it; otherwise later tests would write French or
  // American numbers by default.
  const Culture before = Culture::Current();
  Culture::SetCurrent(FRENCH);
  EXPECT_EQ(NumberFormat::General(1.5f), "1,5");
  EXPECT_EQ(NumberFormat::Fixed(12.5, 2), "12,50");
  // The default is looked up at each call, so the same value changes from "1,5" to "1.5" right
  // after the switch.
  Culture::SetCurrent(Culture::FromName("en-US"));
  EXPECT_EQ(NumberFormat::General(1.5f), "1.5");
  Culture::SetCurrent(before);
}

}  // namespace
