/*
 * Keeps a list in which no two faults of one file have paths where one holds the other: both ways
 * of adding scan the kept faults first, so the earlier one wins.
 */
#include "engine/data/DataFaults.h"

#include <algorithm>

namespace engine {

namespace {
// One path within the other, by whole keys ("" holds every path).
bool Within(const std::string& inner, const std::string& outer) {
  // The slash test stops "/items/1" from holding "/items/10", while "/items/1/price" still lies
  // within it.
  return inner.size() >= outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
         (inner.size() == outer.size() || inner[outer.size()] == '/');
}

std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/')); }
}  // namespace

bool DataFaults::Covered(const DataError& fault, bool besideToo) const {
  return std::any_of(m_faults.begin(), m_faults.end(), [&](const DataError& kept) {
    if (kept.File() != fault.File()) return false;
    if (Within(fault.Path(), kept.Path()) || Within(kept.Path(), fault.Path())) return true;
    // For a fault at "/shop/price" a kept "/shop/name" counts too; for one at "/shop" the parent
    // is "", so any kept fault of the file does.
    return besideToo && Within(kept.Path(), Parent(fault.Path()));
  });
}

bool DataFaults::Add(const DataError& fault) {
  if (Covered(fault, false)) return false;
  m_faults.push_back(fault);
  return true;
}

bool DataFaults::AddEnding(const DataError& fault) {
  if (Covered(fault, true)) return false;
  m_faults.push_back(fault);
  return true;
}

bool DataFaults::Any(const std::string& file) const {
  return std::any_of(m_faults.begin(), m_faults.end(), [&file](const DataError& kept) { return kept.File() == file; });
}

}  // namespace engine
