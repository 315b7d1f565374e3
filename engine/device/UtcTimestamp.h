#pragma once
// The current UTC time as "YYYYMMDDTHHMMSSZ": sortable, and safe inside a file name.
#include <string>

namespace engine {

std::string UtcTimestamp();

}  // namespace engine
