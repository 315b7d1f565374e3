#pragma once
// A data folder for the content loader held in memory, starting as the shipped one's texts. A
// target replaces or removes its files, then LoadAndCheck runs the program's own checks on them
// (the loader's reading of parsed documents, the sound left unmade) and asserts what they promise: refused
// content names a file of the folder and a field of it; accepted content holds everything the scene
// is built from, cross-references resolved. The errors name the files by their bare names. Each file
// is parsed when it is put: an input that replaces one file costs the parse of that file only.
#include <string>
#include <string_view>

#include "app/scene/ContentLoader.h"

namespace fuzz {

class ContentFolder {
public:
  ContentFolder();  // the shipped files

  void Put(const std::string& name, std::string_view bytes);
  void RemoveAll();
  void LoadAndCheck() const;

private:
  app::ContentLoader::Texts m_texts;          // file name -> bytes, for the files present
  app::ContentLoader::Documents m_documents;  // the same files parsed
};

}  // namespace fuzz
