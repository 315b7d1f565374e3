/*
 * Finds a culture in a fixed table by name or from the locale variables, and holds the one in use
 * for the whole process. Names that match nothing end as the invariant culture, so callers get a
 * usable value in every case.
 */
#include "engine/device/Culture.h"

#include <cstdlib>

namespace engine {

namespace {
constexpr Culture KNOWN_CULTURES[] = {
    Culture("en-US", '.', "M/d/yyyy"),
    Culture("en-GB", '.', "dd/MM/yyyy"),
    Culture("fr-FR", ',', "dd/MM/yyyy"),
    Culture("de-DE", ',', "dd.MM.yyyy"),
};

char Folded(char c) {
  if (c == '_') return '-';
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive, with "_" and "-" alike: locale variables write fr_FR, the cultures fr-FR.
bool SameName(std::string_view a, std::string_view b) {
  // The whole name must match: "fr" alone does not find fr-FR.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

Culture& CurrentCulture() {
  static Culture current;
  return current;
}
}  // namespace

Culture Culture::FromName(std::string_view name, bool* known) {
  if (known) *known = true;
  if (name.empty() || SameName(name, "invariant")) return Invariant();
  for (const Culture& culture : KNOWN_CULTURES) {
    if (SameName(name, culture.Name())) return culture;
  }
  if (known) *known = false;
  return Invariant();
}

Culture Culture::FromEnvironment() {
  std::string_view locale;
  // The first variable with text decides, even if the table lacks it: LC_ALL=C with LANG=fr_FR
  // gives the invariant culture.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // language[_territory][.codeset][@modifier]: only language and territory name a culture.
  locale = locale.substr(0, locale.find_first_of(".@"));
  return FromName(locale);  // "C", "POSIX" and any locale outside the table: invariant
}

const Culture& Culture::Current() { return CurrentCulture(); }

void Culture::SetCurrent(const Culture& culture) { CurrentCulture() = culture; }

}  // namespace engine
