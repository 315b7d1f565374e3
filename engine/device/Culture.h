#pragma once
// The device's culture: the decimal separator of the numbers shown to the player and the short date
// pattern (tokens d, dd, M, MM, yyyy). A small built-in table (en-US, en-GB, fr-FR, de-DE) and the
// invariant culture for anything else. The program sets the current culture once at start, from its
// command line or from the user's locale variables; main thread only, like the rest of the game.
#include <string_view>

namespace engine {

class Culture {
public:
  static constexpr const char* NAMES = "en-US, en-GB, fr-FR, de-DE or invariant";  // for messages

  // The names and patterns are borrowed, not copied: give text that lives as long as the program
  // (the built-in table's literals, or a test's).
  constexpr Culture() = default;  // the invariant culture
  constexpr Culture(std::string_view name, char decimalSeparator, std::string_view shortDatePattern)
      : m_name(name), m_decimalSeparator(decimalSeparator), m_shortDatePattern(shortDatePattern) {}

  constexpr std::string_view Name() const { return m_name; }  // "fr-FR"; "" for the invariant culture
  constexpr char DecimalSeparator() const { return m_decimalSeparator; }
  constexpr std::string_view ShortDatePattern() const { return m_shortDatePattern; }
  constexpr bool IsInvariant() const { return m_name.empty(); }
  constexpr bool operator==(const Culture& other) const = default;

  static constexpr Culture Invariant() { return Culture(); }

  // "fr-FR", also "fr_FR", in any case; "" and "invariant" name the invariant culture. An unknown
  // name gives the invariant culture and, when `known` is given, sets it to false.
  static Culture FromName(std::string_view name, bool* known = nullptr);
  // The user's locale: the first non-empty of LC_ALL, LC_NUMERIC and LANG, without its codeset
  // (".UTF-8") and modifier ("@euro"); "C", "POSIX", an unknown locale or none: invariant.
  static Culture FromEnvironment();

  // The process-wide culture of the screens; invariant until the program sets it at start.
  // Main thread only: set it before the scene runs, never while a frame is under way.
  static const Culture& Current();
  static void SetCurrent(const Culture& culture);

private:
  std::string_view m_name;
  char m_decimalSeparator = '.';
  std::string_view m_shortDatePattern = "MM/dd/yyyy";
};

}  // namespace engine
