#pragma once
// What every fuzz target asserts, and the quiet log it runs under. A broken promise prints what was
// promised and aborts, so that libFuzzer keeps the input that broke it as a finding.
#include <map>
#include <string>

#include "engine/data/DataError.h"

namespace fuzz {

class FuzzChecks {
public:
  static void SilenceLog();  // the readers log what they repair or refuse: a run would drown in it
  static void Require(bool condition, const std::string& promise);
  // A refused data file names one of `texts` (file name -> bytes) and a field of it: the JSON path
  // resolves in that file's document, or names a missing key of an object that does; an empty path
  // stands for the whole file.
  static void RequireNamedField(const engine::DataError& error, const std::map<std::string, std::string>& texts);
};

}  // namespace fuzz
