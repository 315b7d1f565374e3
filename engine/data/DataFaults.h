#pragma once
// The faults a check of data files finds when it reads on past them instead of stopping at the first
// (a designer's check of a whole folder). A document read with a DataFaults keeps the faults of a
// field's kind, range or presence, and of unknown keys, here and reads on with a stand-in value; a
// fault a reader raises itself ends that file's reading, and the check keeps it too. A fault at, inside
// or around the path of one already kept in the same file follows from that one and is left out; so is
// a reader's own fault beside one (in the same object or list), which a stand-in may have caused.
#include <string>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

class DataFaults {
public:
  // Keeps a fault of a field's kind, range or presence; false when an earlier one of its file covers it.
  bool Add(const DataError& fault);
  // Keeps a fault a reader raised itself (its reading of the file ends); false when an earlier one of its
  // file covers it or lies beside it.
  bool AddEnding(const DataError& fault);
  const std::vector<DataError>& All() const { return m_faults; }
  bool Any(const std::string& file) const;  // whether some fault of `file` is kept

private:
  bool Covered(const DataError& fault, bool besideToo) const;

  std::vector<DataError> m_faults;
};

}  // namespace engine
