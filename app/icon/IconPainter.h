#pragma once
// Paints the program's icon from the game's own sprite shapes: the ranger's blade in gold on a
// rounded square of forest green. The same picture at every size (the desktop's icons are made at
// build time by bladewood-icon, the window's when it opens), so the icon always matches the data.
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "engine/render/SpriteShapes.h"

namespace app {

class IconPainter {
public:
  static constexpr const char* EMBLEM_SPRITE = "icons/weapon-ranger-blade";
  static constexpr const char* APP_ID = "net.bladewood.Bladewood";  // the desktop file and metainfo name

  // A `size` x `size` RGBA picture; without the emblem among `sprites`, the background alone.
  static engine::PngImage Paint(const std::vector<engine::SpriteShapes::Sprite>& sprites, int size);
};

}  // namespace app
