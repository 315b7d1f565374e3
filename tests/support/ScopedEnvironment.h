#pragma once
// Sets or clears environment variables for the length of a test and puts back what was there when
// it ends. nullptr clears a variable; "" sets it empty. Calls tzset() both ways, so a TZ change is
// seen by the local-time functions at once.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ScopedEnvironment {
public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (auto entry = m_saved.rbegin(); entry != m_saved.rend(); ++entry) Apply(entry->first, entry->second);
    tzset();
  }

  void Set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Apply(name, value ? std::optional<std::string>(value) : std::nullopt);
    tzset();
  }

private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace testing_support
