#pragma once
// A data folder for the content loader held in memory, starting as the shipped one's texts. A
// target replaces or removes its files, then LoadAndCheck runs the program's own checks on them
// (the sound left unmade) and asserts what they promise: refused content names a file of the folder
// and a field of it; accepted content holds everything the scene is built from, cross-references
// resolved. The errors name the files by their bare names.
#include <string>
#include <string_view>

#include "app/content/ContentLoader.h"

namespace fuzz {

class ContentFolder {
public:
  // PARSED_ONCE: each file is parsed when it is put, and the loader reads the documents, so that an
  // input replacing one file costs the parse of that file only. TEXTS: the loader parses the texts
  // in its turn, so that an input replacing every file costs no parse of those after a fault.
  enum class Reading { PARSED_ONCE, TEXTS };

  explicit ContentFolder(Reading reading);  // the shipped files

  void Put(const std::string& name, std::string_view bytes);
  void RemoveAll();
  void LoadAndCheck() const;

private:
  Reading m_reading;
  app::ContentLoader::Texts m_texts;          // file name -> bytes, for the files present
  app::ContentLoader::Documents m_documents;  // the same files parsed, when PARSED_ONCE
};

}  // namespace fuzz
