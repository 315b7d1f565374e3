/*
 * Turns the text of a command-line override into a file name, a pointer split into keys and a JSON
 * value, and later writes that value into the parsed file. Parse makes the checks that need no
 * document; ApplyTo walks the document key by key and throws engine::DataError where the walk
 * finds nothing. ApplyAll picks the overrides of one file before its readers run, while Concerns
 * links a fault found afterwards to the value set.
 */
#include "app/content/ContentOverride.h"

#include <algorithm>
#include <iterator>

#include "app/content/ContentLoader.h"
#include "engine/data/DataError.h"
#include "engine/data/DataField.h"

namespace app {

namespace {
using json = nlohmann::json;

// The keys of a JSON pointer ("/a/b~1c" -> "a", "b/c"); false when it is none.
bool Tokens(std::string_view pointer, std::vector<std::string>& tokens) {
  // An empty pointer, which would mean the whole document, is refused, so a parsed override has at
  // least one key to walk.
  if (pointer.empty() || pointer.front() != '/') return false;
  std::string token;
  // Runs one step past the end so that the last key is stored too: "/kinds/0" gives "kinds" and
  // "0", and "/" alone gives one empty key.
  for (std::size_t i = 1; i <= pointer.size(); ++i) {
    if (i == pointer.size() || pointer[i] == '/') {
      tokens.push_back(std::move(token));
      token.clear();
    } else if (pointer[i] == '~') {
      if (i + 1 >= pointer.size() || (pointer[i + 1] != '0' && pointer[i + 1] != '1')) return false;
      token += pointer[++i] == '0' ? '~' : '/';
    } else {
      token += pointer[i];
    }
  }
  return true;
}

// A list's index as a pointer writes it: digits, no leading zero.
std::optional<std::size_t> Index(const std::string& token) {
  // Nine digits at most keep the number, up to 999999999, within any unsigned long, so stoul
  // cannot throw.
  if (token.empty() || token.size() > 9 || !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
      (token.size() > 1 && token.front() == '0')) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(std::stoul(token));
}

// One path within the other, by whole keys.
bool Within(const std::string& inner, const std::string& outer) {
  // The character after the shared part must be a slash, so "/kinds/10" is not within "/kinds/1"
  // though its text begins with it.
  return inner.size() >= outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
         (inner.size() == outer.size() || inner[outer.size()] == '/');
}
}  // namespace

std::optional<ContentOverride> ContentOverride::Parse(std::string_view text, std::string* error) {
  const std::size_t colon = text.find(':');
  // Searched from the colon on, so the value may itself hold colons and equals signs.
  const std::size_t equals = colon == std::string_view::npos ? std::string_view::npos : text.find('=', colon);
  if (colon == std::string_view::npos || equals == std::string_view::npos) {
    *error = "'" + std::string(text) + "' is not FILE:/json/pointer=VALUE (e.g. enemies.json:/kinds/0/speed=9.5)";
    return std::nullopt;
  }
  ContentOverride parsed;
  parsed.m_file = std::string(text.substr(0, colon));
  const auto& names = ContentLoader::FILE_NAMES;
  if (std::find(names.begin(), names.end(), parsed.m_file) == names.end()) {
    std::string known;
    for (const char* name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    *error = "'" + parsed.m_file + "' is not a data file: use one of " + known;
    return std::nullopt;
  }
  parsed.m_pointer = std::string(text.substr(colon + 1, equals - colon - 1));
  if (!Tokens(parsed.m_pointer, parsed.m_tokens)) {
    *error = "'" + parsed.m_pointer + "' is not a JSON pointer to a field: it starts with / and writes ~ as ~0, / in a key as ~1";
    return std::nullopt;
  }
  const std::string value(text.substr(equals + 1));
  try {
    parsed.m_value = engine::DataField::Parse(value, OPTION);
  } catch (const engine::DataError& fault) {
    *error = "the value '" + value + "' is not JSON (write text in double quotes, '\"plain\"'): " + fault.Reason();
    return std::nullopt;
  }
  return parsed;
}

std::string ContentOverride::Text() const { return m_file + ":" + m_pointer + "=" + m_value.dump(); }

void ContentOverride::ApplyTo(json& document, const std::string& fileName) const {
  json* target = &document;
  std::string path;
  // Throws, so the step after a call runs only when the part was found; path is captured by
  // reference and names the part reached so far.
  const auto fail = [&](const std::string& reason) {
    throw engine::DataError(fileName, path, std::string(OPTION) + " " + Text() + " names nothing: " + reason);
  };
  // The document stays as it was unless every key is found, as the one write comes after the loop.
  for (const std::string& token : m_tokens) {
    path = engine::DataField::ChildPath(path, token);
    if (target->is_object()) {
      const auto found = target->find(token);
      if (found == target->end()) {
        const std::string* nearest = nullptr;
        std::size_t best = 0;
        for (const auto& [key, value] : target->items()) {
          const std::size_t distance = engine::DataField::KeyDistance(token, key);
          if (!nearest || distance < best) {
            nearest = &key;
            best = distance;
          }
        }
        fail("no key \"" + token + "\" here" + (nearest ? "; the nearest is \"" + *nearest + "\"" : std::string("; the object is empty")));
      }
      target = &*found;
    } else if (target->is_array()) {
      const std::optional<std::size_t> index = Index(token);
      if (!index || *index >= target->size()) {
        fail("the list has " + std::to_string(target->size()) + (target->size() == 1 ? " element" : " elements") +
             (target->empty() ? "" : ", 0 to " + std::to_string(target->size() - 1)));
      }
      target = &(*target)[*index];
    } else {
      fail("the value before it is " + target->dump() + ", which holds no fields");
    }
  }
  *target = m_value;
}

bool ContentOverride::Concerns(const std::string& path) const {
  // With the pointer /kinds/0/speed, faults at /kinds/0/speed and /kinds/0 concern it, one at
  // /kinds does not; for /kinds the holder is the empty path, the root.
  return Within(path, m_pointer) || path == m_pointer.substr(0, m_pointer.rfind('/'));
}

void ContentOverride::ApplyAll(const std::vector<ContentOverride>& overrides, const std::string& file, json& document,
                               const std::string& fileName) {
  // A later override walks the document as the earlier ones left it, so it may name a field inside
  // a value just set.
  for (const ContentOverride& override : overrides) {
    if (override.File() == file) override.ApplyTo(document, fileName);
  }
}

}  // namespace app
