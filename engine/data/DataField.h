#pragma once
// One value of an authored JSON document with its JSON path, so that every check can name the field
// it rejects. Reading a field of the wrong kind, a missing field or an out-of-range number throws a
// DataError with the file, the path and the reason. Borrowing: a field refers into its document and
// its file name, which must outlive it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class DataField {
public:
  DataField(const nlohmann::json& value, std::string path, const std::string& file)
      : m_value(value), m_path(std::move(path)), m_file(file) {}

  // Reads a whole file into text; DataError when it cannot be opened or read.
  static std::string ReadFile(const std::filesystem::path& file);
  // Parses JSON text; DataError (with line and column) when it is not valid JSON.
  static nlohmann::json Parse(std::string_view text, const std::string& fileName);

  [[noreturn]] void Fail(const std::string& reason) const;
  const std::string& Path() const { return m_path; }
  const nlohmann::json& Json() const { return m_value; }

  bool Has(const char* key) const;
  DataField operator[](const char* key) const;  // a missing key fails
  std::vector<DataField> Elements() const;      // the elements of a list, each with its path

  std::int32_t Int32() const;
  std::uint32_t UInt32() const;
  float Float() const;
  float PositiveFloat() const;  // above 0
  bool Bool() const;
  std::string Text() const;
  Color ToColor() const;      // [r, g, b, a]
  Vector3 ToVector3() const;  // [x, y, z]

private:
  const nlohmann::json& RequireObject() const;

  const nlohmann::json& m_value;
  std::string m_path;
  const std::string& m_file;
};

}  // namespace engine
