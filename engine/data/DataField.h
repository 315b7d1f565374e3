#pragma once
// One value of an authored JSON document with its JSON path, so that every check can name the field
// it rejects. Reading a field of the wrong kind, a missing field or an out-of-range number throws a
// DataError with the file, the path and the reason; in a document read for a check (DataFaults) the
// fault is kept instead and the field reads as a stand-in within its range (a number clamped into it,
// 0 or the range's nearest end for another kind, false, empty text, an empty list or object, white,
// [1, 1, 1]), so that the reading goes on to the next fault. Borrowing: a field refers into its
// document and its file name, which must outlive it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataError.h"
#include "engine/data/DataFaults.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class DataField {
public:
  // A field outside any document's ledger: a value whose keys are no authored fields (a map of
  // named numbers), or a file that refuses no key.
  DataField(const nlohmann::json& value, std::string path, const std::string& file)
      : m_value(value), m_path(std::move(path)), m_file(file) {}

  // The object holds these keys at most: any other fails at once, as the document's check of unknown
  // keys would name it, before a reader looks at the object (so a misspelt key the reader needs is
  // named as the typo it is, not as a missing field). They count as asked, as if read. At the root,
  // SCHEMA_KEY is known as the document's check knows it.
  void AllowOnly(std::span<const std::string_view> keys) const;
  // The root's key naming the file's JSON schema, for editors: any file may hold it, as text.
  static constexpr const char* SCHEMA_KEY = "$schema";
  // DataError when the value of SCHEMA_KEY is not text.
  static void CheckSchemaKey(const nlohmann::json& value, const std::string& file);
  // Edits (insertions, deletions, substitutions), ignoring case, from one key to another: the
  // smallest names the key a designer meant.
  static std::size_t KeyDistance(std::string_view a, std::string_view b);
  // The JSON path of an object's key below `path`, the key escaped as a JSON pointer's token
  // ("~" as "~0", "/" as "~1"), so that an error names the very field even when its key holds a "/".
  static std::string ChildPath(const std::string& path, std::string_view key);

  static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;  // an authored data file is a few kilobytes
  // Reads a whole regular file into text; DataError when it cannot be opened or read, is not a
  // regular file (a FIFO, a device) or holds more than maxBytes.
  static std::string ReadFile(const std::filesystem::path& file, std::size_t maxBytes = MAX_FILE_BYTES);
  // Parses JSON text; DataError (with line and column, or the number out of range) when it is not
  // valid JSON.
  static nlohmann::json Parse(std::string_view text, const std::string& fileName);

  [[noreturn]] void Fail(const std::string& reason) const;
  // A fault after which the reader can go on: kept in a check, thrown (as Fail) otherwise.
  void Report(const std::string& reason) const;
  const std::string& Path() const { return m_path; }
  const std::string& File() const { return m_file; }
  const nlohmann::json& Json() const { return m_value; }

  bool Has(const char* key) const;
  DataField operator[](const char* key) const;  // a missing key fails
  std::vector<DataField> Elements() const;      // the elements of a list, each with its path

  // Every number has a range that what uses it can hold: a value outside it fails naming the value
  // and the range ("1e9 is out of range: must lie between 0 and 1000").
  std::int32_t Int32(std::int32_t minimum, std::int32_t maximum) const;
  float Float(float minimum, float maximum) const;
  float PositiveFloat(float maximum) const;         // above 0, at most maximum
  bool Bool() const;
  std::string Text() const;
  Color ToColor() const;                            // [r, g, b, a], each 0..1
  Vector3 ToVector3(float limit) const;             // [x, y, z], each -limit..limit
  // A number as a designer writes it: 0.5, 12, 4096, not 0.500000 or 4.096e+03.
  static std::string NumberText(double value);

private:
  friend class DataDocument;  // the one owner of a ledger

  // The keys the readers asked of each object of one document (present or not): what is left over
  // is a designer's typo, which would otherwise load silently with the default.
  struct KeyLedger {
    std::map<const nlohmann::json*, std::set<std::string>> asked;
    std::set<const nlohmann::json*> stated;  // objects whose keys AllowOnly has checked already
    DataFaults* faults = nullptr;  // a check's: faults are kept here and the reading goes on
  };

  DataField(const nlohmann::json& value, std::string path, const std::string& file, KeyLedger* ledger)
      : m_value(value), m_path(std::move(path)), m_file(file), m_ledger(ledger) {}
  // DataError for the first key, in document order, of an object read through a ledger's fields that
  // no reader asked for, naming the nearest key that was asked (SCHEMA_KEY at the root is always
  // known). Objects never read as such are left.
  // In a check every unknown key is kept, not only the first.
  static void RejectUnknownKeys(const nlohmann::json& document, const std::string& file, const KeyLedger& ledger);

  const nlohmann::json& RequireObject() const;

  void Ask(const char* key) const;
  double Number() const;  // any number, within a float's range
  DataFaults* Faults() const { return m_ledger ? m_ledger->faults : nullptr; }
  void FailRange(double minimum, double maximum, const char* above = nullptr) const;  // Report

  const nlohmann::json& m_value;
  std::string m_path;
  const std::string& m_file;
  KeyLedger* m_ledger = nullptr;  // borrowed; shared by every field of the document
  mutable bool m_keysStated = false;  // AllowOnly has checked this object: its reads need no ledger
};

}  // namespace engine
