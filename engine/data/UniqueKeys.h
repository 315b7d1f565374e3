#pragma once
// Remembers where each id or name of a data file was first used, so that a repeat fails pointing at
// the first use ("id 3 is already used by /shop/categories/0/items/1").
#include <map>
#include <sstream>
#include <string>

#include "engine/data/DataField.h"

namespace engine {

class UniqueKeys {
public:
  template <class Key>
  void Claim(const Key& key, const DataField& field, const std::string& what) {
    std::ostringstream text;
    text << key;
    const auto [place, inserted] = m_places.emplace(text.str(), field.Path());
    if (!inserted) field.Report(what + " " + text.str() + " is already used by " + place->second);  // a check reads on
  }

private:
  std::map<std::string, std::string> m_places;
};

}  // namespace engine
