#include "engine/data/DataField.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/data/DataError.h"

namespace engine {

using nlohmann::json;

std::string DataField::ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw DataError(file.string(), "", "cannot be opened");
  std::ostringstream text;
  text << stream.rdbuf();
  if (stream.bad()) throw DataError(file.string(), "", "cannot be read");
  return text.str();
}

json DataField::Parse(std::string_view text, const std::string& fileName) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& error) {
    // Drop the library's "[json.exception.parse_error.101] " prefix: the rest names line and column.
    std::string reason = error.what();
    reason.erase(0, reason.find("] ") == std::string::npos ? 0 : reason.find("] ") + 2);
    throw DataError(fileName, "", "not valid JSON: " + reason);
  }
}

void DataField::Fail(const std::string& reason) const { throw DataError(m_file, m_path, reason); }

const json& DataField::RequireObject() const {
  if (!m_value.is_object()) Fail("must be an object");
  return m_value;
}

bool DataField::Has(const char* key) const { return RequireObject().contains(key); }

DataField DataField::operator[](const char* key) const {
  const json& object = RequireObject();
  const std::string path = m_path + "/" + key;
  if (!object.contains(key)) throw DataError(m_file, path, "missing field");
  return DataField(object.at(key), path, m_file);
}

std::vector<DataField> DataField::Elements() const {
  if (!m_value.is_array()) Fail("must be a list");
  std::vector<DataField> elements;
  elements.reserve(m_value.size());
  for (std::size_t i = 0; i < m_value.size(); ++i) {
    elements.emplace_back(m_value[i], m_path + "/" + std::to_string(i), m_file);
  }
  return elements;
}

std::int32_t DataField::Int32() const {
  if (!m_value.is_number_integer()) Fail("must be a whole number");
  if (m_value.is_number_unsigned()) {
    if (m_value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      Fail("out of range for a 32-bit whole number");
    }
    return static_cast<std::int32_t>(m_value.get<std::uint64_t>());
  }
  const std::int64_t value = m_value.get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    Fail("out of range for a 32-bit whole number");
  }
  return static_cast<std::int32_t>(value);
}

std::uint32_t DataField::UInt32() const {
  const std::int32_t value = Int32();
  if (value < 0) Fail("cannot be negative");
  return static_cast<std::uint32_t>(value);
}

float DataField::Float() const {
  if (!m_value.is_number()) Fail("must be a number");
  const double value = m_value.get<double>();
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Fail("out of range for a 32-bit float");
  return static_cast<float>(value);
}

float DataField::PositiveFloat() const {
  const float value = Float();
  if (!(value > 0.0f)) Fail("must be above 0");
  return value;
}

bool DataField::Bool() const {
  if (!m_value.is_boolean()) Fail("must be true or false");
  return m_value.get<bool>();
}

std::string DataField::Text() const {
  if (!m_value.is_string()) Fail("must be text");
  return m_value.get<std::string>();
}

Color DataField::ToColor() const {
  if (!m_value.is_array() || m_value.size() != 4) Fail("must be a colour: a list of 4 numbers [r, g, b, a]");
  const std::vector<DataField> channels = Elements();
  return {channels[0].Float(), channels[1].Float(), channels[2].Float(), channels[3].Float()};
}

Vector3 DataField::ToVector3() const {
  if (!m_value.is_array() || m_value.size() != 3) Fail("must be a vector: a list of 3 numbers [x, y, z]");
  const std::vector<DataField> parts = Elements();
  return {parts[0].Float(), parts[1].Float(), parts[2].Float()};
}

}  // namespace engine
