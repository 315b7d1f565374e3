#include "engine/data/DataField.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/data/DataError.h"
#include "engine/device/InputFile.h"

namespace engine {

using nlohmann::json;

std::string DataField::ReadFile(const std::filesystem::path& file, std::size_t maxBytes) {
  InputFile::Result read = InputFile::Read(file, maxBytes);
  if (read.status != InputFile::Status::READ) {
    // The reason without the path: the error names the file already.
    const std::string prefix = file.string() + ": ";
    std::string reason = read.error.rfind(prefix, 0) == 0 ? read.error.substr(prefix.size()) : read.error;
    throw DataError(file.string(), "", reason);
  }
  // A member of a local is not moved implicitly: without std::move the bytes would be copied.
  return std::move(read.bytes);
}

namespace {
// Follows the parser through the document so that a key given twice in one object is refused: the
// library would keep the last one silently, and a designer's first value would be lost unseen.
class DuplicateKeyCheck {
public:
  explicit DuplicateKeyCheck(const std::string& fileName) : m_fileName(fileName) {}

  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: Open(false); break;
      case json::parse_event_t::array_start: Open(true); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end: m_open.pop_back(); break;
      case json::parse_event_t::key: {
        Container& object = m_open.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) {
          throw DataError(m_fileName, DataField::ChildPath(object.path, object.key),
                          "the key \"" + object.key + "\" is given twice in one object (the second would replace the first)");
        }
        break;
      }
      case json::parse_event_t::value: ChildPath(); break;
    }
    return true;
  }

private:
  struct Container {
    bool list = false;
    std::string path;
    std::size_t next = 0;          // a list's next element
    std::string key;               // an object's last key
    std::set<std::string> keys;
  };

  // The path of the value that starts now, within the innermost open container.
  std::string ChildPath() {
    if (m_open.empty()) return "";
    Container& parent = m_open.back();
    if (parent.list) return parent.path + "/" + std::to_string(parent.next++);
    return DataField::ChildPath(parent.path, parent.key);
  }
  void Open(bool list) {
    Container container;
    container.list = list;
    container.path = ChildPath();
    m_open.push_back(std::move(container));
  }

  const std::string& m_fileName;
  std::vector<Container> m_open;
};
}  // namespace

json DataField::Parse(std::string_view text, const std::string& fileName) {
  try {
    return json::parse(text, DuplicateKeyCheck(fileName));
  } catch (const json::exception& error) {
    // A syntax error, or a number beyond a double's range (1e400), which the library reports as
    // another kind of error. Drop its "[json.exception.parse_error.101] " prefix: the rest names
    // the line and column, or the number.
    std::string reason = error.what();
    reason.erase(0, reason.find("] ") == std::string::npos ? 0 : reason.find("] ") + 2);
    throw DataError(fileName, "", "not valid JSON: " + reason);
  }
}

void DataField::Fail(const std::string& reason) const { throw DataError(m_file, m_path, reason); }

void DataField::Report(const std::string& reason) const {
  if (!Faults()) Fail(reason);
  Faults()->Add(DataError(m_file, m_path, reason));
}

namespace {
// What a field that is not there, or not of its kind, reads as in a check.
const json& Nothing() {
  static const json nothing;
  return nothing;
}
const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}
}  // namespace

const json& DataField::RequireObject() const {
  if (m_value.is_object()) return m_value;
  Report("must be an object");
  return EmptyObject();
}

void DataField::Ask(const char* key) const {
  if (m_ledger && !m_keysStated) m_ledger->asked[&m_value].insert(key);
}

bool DataField::Has(const char* key) const {
  Ask(key);
  return RequireObject().contains(key);
}

DataField DataField::operator[](const char* key) const {
  const json& object = RequireObject();
  Ask(key);
  const std::string path = ChildPath(m_path, key);
  if (!object.contains(key)) {
    const DataField missing(Nothing(), path, m_file, m_ledger);
    missing.Report("missing field");
    return missing;
  }
  return DataField(object.at(key), path, m_file, m_ledger);
}

std::vector<DataField> DataField::Elements() const {
  std::vector<DataField> elements;
  if (!m_value.is_array()) {
    Report("must be a list");
    return elements;
  }
  elements.reserve(m_value.size());
  for (std::size_t i = 0; i < m_value.size(); ++i) {
    elements.push_back(DataField(m_value[i], m_path + "/" + std::to_string(i), m_file, m_ledger));
  }
  return elements;
}

namespace {
// The one error of a key no reader knows, naming the nearest of `known` (the first of the nearest, in
// their order) so that a designer sees what was meant.
template <class Keys>
DataError UnknownKey(const std::string& file, const std::string& path, const std::string& key, const Keys& known) {
  std::string_view nearest;
  std::size_t best = 0;
  bool any = false;
  for (const auto& candidate : known) {
    const std::size_t distance = DataField::KeyDistance(key, candidate);
    if (!any || distance < best) {
      nearest = candidate;
      best = distance;
      any = true;
    }
  }
  return DataError(file, DataField::ChildPath(path, key),
                   "unknown field" + (any ? "; the nearest known field is \"" + std::string(nearest) + "\"" : std::string()));
}

// Thrown, or kept by a check, which reads on.
void Refuse(const DataError& fault, DataFaults* faults) {
  if (!faults) throw fault;
  faults->Add(fault);
}

void CheckSchemaKeyIn(const json& value, const std::string& file, DataFaults* faults) {
  try {
    DataField::CheckSchemaKey(value, file);
  } catch (const DataError& fault) {
    Refuse(fault, faults);
  }
}

using AskedKeys = std::map<const json*, std::set<std::string>>;
using StatedObjects = std::set<const json*>;

// The way down from the document to a value: an object's key or a list's index per level. The path
// is spelt out only for the error, so that a document without faults is walked without building one.
struct Step {
  const std::string* key = nullptr;  // null: a list's element
  std::size_t index = 0;
};

std::string PathOf(const std::vector<Step>& steps) {
  std::string path;
  for (const Step& step : steps) path = step.key ? DataField::ChildPath(path, *step.key) : path + "/" + std::to_string(step.index);
  return path;
}

void RejectIn(const json& value, std::vector<Step>& steps, const std::string& file, const AskedKeys& askedKeys,
              const StatedObjects& stated, DataFaults* faults) {
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      steps.push_back({nullptr, i});
      RejectIn(value[i], steps, file, askedKeys, stated, faults);
      steps.pop_back();
    }
    return;
  }
  if (!value.is_object()) return;
  const auto asked = stated.count(&value) != 0 ? askedKeys.end() : askedKeys.find(&value);
  for (auto child = value.begin(); child != value.end(); ++child) {
    const std::string& key = child.key();
    if (steps.empty() && key == DataField::SCHEMA_KEY) {
      CheckSchemaKeyIn(child.value(), file, faults);
      continue;
    }
    if (asked != askedKeys.end() && asked->second.count(key) == 0) {
      Refuse(UnknownKey(file, PathOf(steps), key, asked->second), faults);
      continue;
    }
    steps.push_back({&key, 0});
    RejectIn(child.value(), steps, file, askedKeys, stated, faults);
    steps.pop_back();
  }
}
}  // namespace

void DataField::AllowOnly(std::span<const std::string_view> keys) const {
  const json& object = RequireObject();
  for (const auto& [key, value] : object.items()) {
    if (m_path.empty() && key == SCHEMA_KEY) {
      CheckSchemaKeyIn(value, m_file, Faults());
      continue;
    }
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) Refuse(UnknownKey(m_file, m_path, key, keys), Faults());
  }
  m_keysStated = true;
  if (m_ledger) m_ledger->stated.insert(&m_value);
}

std::string DataField::ChildPath(const std::string& path, std::string_view key) {
  std::string child = path;
  child.reserve(path.size() + key.size() + 1);
  child += '/';
  // Escaping character by character in one pass keeps the "~" of a new "~1" from being escaped
  // again: "a/b~c" becomes "a~1b~0c".
  for (const char c : key) {
    if (c == '~') child += "~0";
    else if (c == '/') child += "~1";
    else child += c;
  }
  return child;
}

// Edit distance in a single row: after round i, row[j] is the distance from the first i characters
// of a to the first j of b. "Prise" to "price" gives 1: the case is ignored and one letter
// substituted. An empty a gives b's length.
std::size_t DataField::KeyDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      // Here row[j] still belongs to the previous round and row[j - 1] to this one; diagonal keeps
      // the previous round's j - 1 value, already overwritten.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

void DataField::CheckSchemaKey(const json& value, const std::string& file) {
  if (!value.is_string()) DataField(value, ChildPath("", SCHEMA_KEY), file).Fail("must be text: the path of the file's JSON schema");
}

void DataField::RejectUnknownKeys(const json& document, const std::string& file, const KeyLedger& ledger) {
  std::vector<Step> steps;
  RejectIn(document, steps, file, ledger.asked, ledger.stated, ledger.faults);
}

std::string DataField::NumberText(double value) {
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return fmt::format("{:.0f}", value);
  return fmt::format("{}", value);
}

void DataField::FailRange(double minimum, double maximum, const char* above) const {
  // The value as the file writes it, so that the designer finds it.
  const std::string value = m_value.dump();
  const double read = m_value.get<double>();
  std::string reason = value + " is out of range: ";
  if (above) {
    reason += std::string("must be above ") + above + " and at most " + NumberText(maximum);
  } else {
    if (minimum == 0.0 && read < 0.0) reason += "cannot be negative; ";
    reason += "must lie between " + NumberText(minimum) + " and " + NumberText(maximum);
  }
  Report(reason);
}

std::int32_t DataField::Int32(std::int32_t minimum, std::int32_t maximum) const {
  if (!m_value.is_number_integer()) {
    Report("must be a whole number");
    return std::clamp(0, minimum, maximum);
  }
  // Both kinds of JSON integer, within 64 bits: beyond 2^63 is above every maximum anyway.
  const std::int64_t value = m_value.is_number_unsigned() && m_value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                                 ? INT64_MAX
                                 : m_value.get<std::int64_t>();
  if (value < minimum || value > maximum) {
    FailRange(minimum, maximum);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, minimum, maximum));
  }
  return static_cast<std::int32_t>(value);
}

double DataField::Number() const {
  if (m_value.is_number()) return m_value.get<double>();
  Report("must be a number");
  return std::numeric_limits<double>::quiet_NaN();  // JSON holds no NaN: the callers' stand-in
}

float DataField::Float(float minimum, float maximum) const {
  const double value = Number();
  if (std::isnan(value)) return std::clamp(0.0f, minimum, maximum);
  if (!(value >= minimum && value <= maximum)) {
    FailRange(minimum, maximum);
    return static_cast<float>(std::clamp<double>(value, minimum, maximum));
  }
  return static_cast<float>(value);
}

float DataField::PositiveFloat(float maximum) const {
  const float standIn = std::min(1.0f, maximum);
  const double value = Number();
  if (std::isnan(value)) return standIn;
  // A value that rounds to a float of 0 would still stand still.
  if (!(value > 0.0 && value <= maximum && static_cast<float>(value) > 0.0f)) {
    FailRange(0.0, maximum, "0");
    return value > maximum ? maximum : standIn;
  }
  return static_cast<float>(value);
}

bool DataField::Bool() const {
  if (m_value.is_boolean()) return m_value.get<bool>();
  Report("must be true or false");
  return false;
}

std::string DataField::Text() const {
  if (m_value.is_string()) return m_value.get<std::string>();
  Report("must be text");
  return {};
}

Color DataField::ToColor() const {
  if (!m_value.is_array() || m_value.size() != 4) {
    Report("must be a colour: a list of 4 numbers [r, g, b, a]");
    return {1.0f, 1.0f, 1.0f, 1.0f};
  }
  const std::vector<DataField> channels = Elements();
  return {channels[0].Float(0.0f, 1.0f), channels[1].Float(0.0f, 1.0f), channels[2].Float(0.0f, 1.0f),
          channels[3].Float(0.0f, 1.0f)};
}

Vector3 DataField::ToVector3(float limit) const {
  if (!m_value.is_array() || m_value.size() != 3) {
    Report("must be a vector: a list of 3 numbers [x, y, z]");
    const float one = std::min(1.0f, limit);
    return {one, one, one};
  }
  const std::vector<DataField> parts = Elements();
  return {parts[0].Float(-limit, limit), parts[1].Float(-limit, limit), parts[2].Float(-limit, limit)};
}

}  // namespace engine
