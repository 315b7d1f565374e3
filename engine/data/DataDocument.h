#pragma once
// One authored JSON file, read and parsed (from the file, or from its text already in memory) or
// borrowed already parsed, kept while its fields are read: the fields borrow the document and its
// file name, so the document must outlive them. Reading or parsing faults throw DataError naming the
// file (and, for bad JSON, the line and column). The document keeps a ledger of the keys its fields
// asked for: once every reader of the file is done, RejectUnknownKeys turns a key nobody asked for
// (a typo of a designer) into an error naming the nearest known key. This is every reader's check of
// unknown keys; a reader that knows an object's keys before reading it says so with
// DataField::AllowOnly, which refuses a stranger at once with the same error. A document read for a
// check keeps its fields' faults in a DataFaults and reads on (DataField), and keeps every unknown key.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/DataField.h"

namespace engine {

class DataDocument {
public:
  explicit DataDocument(const std::filesystem::path& file) : DataDocument(DataField::ReadFile(file), file.string()) {}
  // `fileName` names the text's file in errors.
  DataDocument(std::string_view text, std::string fileName)
      : m_fileName(std::move(fileName)), m_parsed(DataField::Parse(text, m_fileName)), m_json(m_parsed) {}
  // A document parsed once and read many times (a fuzzer): `parsed` must outlive the one returned,
  // whose ledger is this reading's own.
  // `faults`, when given, makes it a check's document (it must outlive the document).
  static DataDocument Borrow(const nlohmann::json& parsed, std::string fileName, DataFaults* faults = nullptr) {
    return DataDocument(&parsed, std::move(fileName), faults);
  }
  DataDocument(const DataDocument&) = delete;  // fields point into it
  DataDocument& operator=(const DataDocument&) = delete;

  DataField Root() const { return DataField(m_json, "", m_fileName, &m_ledger); }
  const std::string& FileName() const { return m_fileName; }
  DataFaults* Faults() const { return m_ledger.faults; }  // a check's, or null
  void RejectUnknownKeys() const { DataField::RejectUnknownKeys(m_json, m_fileName, m_ledger); }

private:
  DataDocument(const nlohmann::json* parsed, std::string fileName, DataFaults* faults)
      : m_fileName(std::move(fileName)), m_json(*parsed) {
    m_ledger.faults = faults;
  }

  std::string m_fileName;
  nlohmann::json m_parsed;       // the text's document; empty when borrowed
  const nlohmann::json& m_json;  // m_parsed or the borrowed one
  mutable DataField::KeyLedger m_ledger;
};

}  // namespace engine
