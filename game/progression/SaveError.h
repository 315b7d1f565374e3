#pragma once
// A save file that cannot be written or read; the text names the file and what failed.
#include <stdexcept>

namespace game {

class SaveError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
