/*
 * Locates the font file of each face the text needs. In a browser build the paths are put together
 * from a fixed folder; elsewhere Find loads a fontconfig configuration and has Match look up one
 * face at a time. Match accepts an answer only if it really is the wanted family and style, so a
 * near substitute counts as a failure. The result is complete or absent, never partial.
 */
#include "engine/render/gl/FontFiles.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace engine::gl {

namespace {
// The position in this table is the face's index in `faces`. STYLES follows the same order, so the
// two must change together.
constexpr const char* FILE_NAMES[FontFiles::FACE_COUNT] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                           "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
constexpr const char* DEBIAN_FOLDER = "/usr/share/fonts/truetype/dejavu";  // fonts-dejavu-core

#ifndef __EMSCRIPTEN__
struct Style {
  const char* name;  // in an error
  int weight;
  int slant;
};
constexpr Style STYLES[FontFiles::FACE_COUNT] = {{"regular", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
                                                 {"bold", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
                                                 {"oblique", FC_WEIGHT_REGULAR, FC_SLANT_OBLIQUE},
                                                 {"bold oblique", FC_WEIGHT_BOLD, FC_SLANT_OBLIQUE}};

// fontconfig always answers with its best match: the face asked for, or whatever font comes nearest.
std::optional<FontFiles::Face> Match(FcConfig* config, const Style& style, std::string& error) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FontFiles::FAMILY));
  FcPatternAddInteger(pattern, FC_WEIGHT, style.weight);
  FcPatternAddInteger(pattern, FC_SLANT, style.slant);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions complete the pattern with configured rules and defaults, and fontconfig
  // expects them before the match.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<FontFiles::Face> face;
  // These will point into `found`, which owns the strings, so it is destroyed only after the last
  // use of them below.
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  int weight = 0;
  int slant = 0;
  int index = 0;
  // Weight and slant are compared by class, not by exact value: demibold or heavier passes for
  // bold, and italic passes for oblique.
  if (found && FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch &&
      FcPatternGetInteger(found, FC_SLANT, 0, &slant) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(family)) == FontFiles::FAMILY &&
      (weight >= FC_WEIGHT_DEMIBOLD) == (style.weight >= FC_WEIGHT_DEMIBOLD) &&
      (slant != FC_SLANT_ROMAN) == (style.slant != FC_SLANT_ROMAN)) {
    // The result is not checked: if the pattern has no index, it stays 0, the first face in the
    // file.
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    face = FontFiles::Face{reinterpret_cast<const char*>(file), index};
  } else {
    error = std::string("the font ") + FontFiles::FAMILY + " (" + style.name +
            ") is not installed (Debian: fonts-dejavu-core)" +
            (family ? std::string("; the nearest is ") + reinterpret_cast<const char*>(family) : std::string());
  }
  if (found) FcPatternDestroy(found);
  return face;
}
#endif
}  // namespace

// Only builds the paths; whether the files exist is not checked here.
FontFiles FontFiles::InFolder(const std::string& folder) {
  FontFiles files;
  for (int i = 0; i < FACE_COUNT; ++i) files.faces[static_cast<std::size_t>(i)] = {folder + "/" + FILE_NAMES[i], 0};
  return files;
}

std::optional<FontFiles> FontFiles::Find(std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)error;
  return InFolder(DEBIAN_FOLDER);  // where the page's preloaded files are
#else
  (void)DEBIAN_FOLDER;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    error = "the font configuration (fontconfig) cannot be read";
    return std::nullopt;
  }
  FontFiles files;
  bool all = true;
  // Stops at the first face that is not found, so `error` names that one.
  for (int i = 0; i < FACE_COUNT && all; ++i) {
    const std::optional<Face> face = Match(config, STYLES[i], error);
    if (face) files.faces[static_cast<std::size_t>(i)] = *face;
    all = face.has_value();
  }
  // The configuration belongs to this call and is released before either return.
  FcConfigDestroy(config);
  if (!all) return std::nullopt;
  return files;
#endif
}

}  // namespace engine::gl
