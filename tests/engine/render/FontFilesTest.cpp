#include "engine/render/gl/FontFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The four faces, each a file of its own, as fontconfig knows them: the regular face is not
// taken for the bold one, nor the other way round.
TEST(FontFiles, TheSystemsFontConfigurationFindsTheFourFaces) {
  std::string error;
  const std::optional<engine::gl::FontFiles> found = engine::gl::FontFiles::Find(error);
  ASSERT_TRUE(found) << error;
  const char* names[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
  for (std::size_t i = 0; i < found->faces.size(); ++i) {
    EXPECT_EQ(fs::path(found->faces[i].path).filename(), names[i]);
    EXPECT_TRUE(fs::is_regular_file(found->faces[i].path)) << found->faces[i].path;
  }
}

// A configuration that knows no DejaVu (fonts-dejavu-core missing) finds no faces, and says which
// package has them, rather than drawing the labels in whatever font comes nearest.
TEST(FontFiles, WithoutTheFamilyNoneIsFoundAndThePackageIsNamed) {
  testing_support::TempDir folder;
  const fs::path config = folder.Path() / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><dir>"
                        << folder.Path().string() << "</dir><cachedir>" << (folder.Path() / "cache").string()
                        << "</cachedir></fontconfig>\n";
  testing_support::ScopedEnvironment environment;
  environment.Set("FONTCONFIG_FILE", config.c_str());
  std::string error;
  EXPECT_FALSE(engine::gl::FontFiles::Find(error));
  EXPECT_NE(error.find("DejaVu Sans (regular) is not installed"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

}  // namespace
