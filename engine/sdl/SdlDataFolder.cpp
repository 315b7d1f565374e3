/*
 * Copies the path SDL allocates before freeing it; a null from SDL becomes an empty path.
 */
#include "engine/sdl/SdlDataFolder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path SdlDataFolder::For(const std::string& productName) {
  char* path = SDL_GetPrefPath("", productName.c_str());
  if (!path) return {};
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

}  // namespace engine
