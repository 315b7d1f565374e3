#pragma once
// Opening a URL with the device's handler for its scheme (the mail application for "mailto:", the
// browser for a web page), and escaping text for a URL. Opening needs a window: until the front end
// says one is open (SetWindowOpen), a request is written to the log and never executed, so headless
// runs and tests open nothing.
#include <string>
#include <string_view>

namespace engine {

class Url {
public:
  // Escapes UTF-8 text byte by byte: a space becomes "+"; a byte below 32 or above 126 and each of
  // @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` becomes "%" and two lower-case hex digits;
  // every other byte stays.
  static std::string Escape(std::string_view text);

  // Asks the device to open the URL. Headless: logs "URL: not opened without a window: <url>" and
  // returns false. With a window: SDL_OpenURL; a failure is logged and returns false.
  static bool Open(const std::string& url);

  static void SetWindowOpen(bool open);  // the window front end, when it opens and closes its window
  static bool IsWindowOpen();
};

}  // namespace engine
