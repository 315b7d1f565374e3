#pragma once
// FontFiles: the files of the four DejaVu Sans faces the glyph atlas renders (regular, bold, oblique,
// bold oblique, in FontStyle's order). Find asks the system's font configuration (fontconfig) where
// they are installed, as every desktop program does, so that a distribution that puts them elsewhere
// than Debian's fonts-dejavu-core (/usr/share/fonts/truetype/dejavu) still has them; another family
// is refused rather than taken in their place, since the labels are laid out by these faces'
// metrics. The browser build has no fontconfig: its faces are preloaded in Debian's folder.
#include <array>
#include <optional>
#include <string>

namespace engine::gl {

struct FontFiles {
  static constexpr int FACE_COUNT = 4;
  static constexpr const char* FAMILY = "DejaVu Sans";

  struct Face {
    std::string path;
    int index = 0;  // the face within the file (a font collection holds several)
  };
  std::array<Face, FACE_COUNT> faces;

  // nullopt, with the reason (the face missing, the package that has it) in `error`.
  static std::optional<FontFiles> Find(std::string& error);
  // The DejaVuSans*.ttf files of a folder, as fonts-dejavu-core names them (not checked here).
  static FontFiles InFolder(const std::string& folder);
};

}  // namespace engine::gl
