#pragma once
// What a log entry can be about: anything a reader knows by a name (the scene's objects, their
// components, authored assets). The log takes the name at the time of the call, and keeps the
// identity for the tests; it knows nothing else of what it is.
#include <string>

namespace engine {

class LogContext {
public:
  virtual ~LogContext() = default;
  virtual const std::string& LogName() const = 0;
};

}  // namespace engine
