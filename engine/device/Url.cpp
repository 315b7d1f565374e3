/*
 * Escapes text for URLs and hands finished URLs to one shared opener pointer; Open only logs until
 * SetOpener has filled it.
 */
#include "engine/device/Url.h"

#include <string_view>

#include "engine/device/UrlOpener.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
UrlOpener* g_opener = nullptr;

constexpr std::string_view ESCAPED_SIGNS = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr char HEX_DIGITS[] = "0123456789abcdef";
}  // namespace

std::string Url::Escape(std::string_view text) {
  std::string escaped;
  // Three output characters per byte at worst, so no append below reallocates.
  escaped.reserve(text.size() * 3);
  for (const char c : text) {
    // Unsigned, because a negative char would index outside HEX_DIGITS.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      escaped.push_back('+');
    } else if (byte < 32 || byte > 126 || ESCAPED_SIGNS.find(c) != std::string_view::npos) {
      escaped.push_back('%');
      // '/' is 0x2f, so it gives '2', then 'f'.
      escaped.push_back(HEX_DIGITS[byte >> 4]);
      escaped.push_back(HEX_DIGITS[byte & 0x0f]);
    } else {
      escaped.push_back(c);
    }
  }
  return escaped;
}

bool Url::Open(const std::string& url) {
  if (!g_opener) {
    Log::Info("URL: not opened without a window: " + url);
    return false;
  }
  if (std::string error; !g_opener->Open(url, error)) {
    Log::Error("URL: cannot open " + url + ": " + error);
    return false;
  }
  Log::Info("URL: opened " + url);
  return true;
}

// Only the pointer is kept: clear it before the opener is destroyed.
void Url::SetOpener(UrlOpener* opener) { g_opener = opener; }
bool Url::HasOpener() { return g_opener != nullptr; }

}  // namespace engine
