#pragma once
// Opening a URL with the device's handler for its scheme (the mail application for "mailto:", the
// browser for a web page), and escaping text for a URL. Opening needs a window: until the front end
// hands in the device's opener (SetOpener), a request is written to the log and never executed, so
// headless runs and tests open nothing.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener;

class Url {
public:
  // Escapes UTF-8 text byte by byte: a space becomes "+"; a byte below 32 or above 126 and each of
  // @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` becomes "%" and two lower-case hex digits;
  // every other byte stays.
  static std::string Escape(std::string_view text);

  // Asks the device to open the URL. Headless: logs "URL: not opened without a window: <url>" and
  // returns false. With a window: the opener's answer; a failure is logged and returns false.
  static bool Open(const std::string& url);

  // The window front end's opener while its window is open; nullptr when it closes. Not owned.
  static void SetOpener(UrlOpener* opener);
  static bool HasOpener();
};

}  // namespace engine
