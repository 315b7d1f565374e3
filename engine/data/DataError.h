#pragma once
// An authored data file that cannot be used: names the file, the JSON path of the offending field
// (for example "/shop/categories/1/items/0/price"; empty for the whole file) and the reason.
// what() reads "file: path: reason". The program prints it and stops before any scene exists.
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
public:
  DataError(std::string file, std::string path, std::string reason);

  const std::string& File() const { return m_file; }
  const std::string& Path() const { return m_path; }
  const std::string& Reason() const { return m_reason; }

private:
  std::string m_file;
  std::string m_path;
  std::string m_reason;
};

}  // namespace engine
