#pragma once
// The save file's XML document: writes a GameState as exact bytes (UTF-8 byte order mark, the XML
// declaration, one element per line indented by two spaces, no line feed after the root) and reads
// one back. Reading accepts a missing byte order mark and declaration, skips unknown elements, and
// rejects any other root and any number that is not one.
#include <string>
#include <string_view>

#include "game/progression/GameState.h"

namespace game {

class SaveDocument {
public:
  static std::string Write(const GameState& gameState);
  static GameState Read(std::string_view bytes);  // throws SaveError

  // 7 significant digits, or 9 when 7 do not read back to the same float: "1234", "2E+07", "INF".
  static std::string FormatFloat(float value);
};

}  // namespace game
