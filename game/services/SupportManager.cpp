/*
 * Answers the menu's contact and licence events by opening links on the device. For contact, the
 * subject is filled in first, then subject and body are escaped and placed in the mail link.
 */
#include "game/services/SupportManager.h"

#include <fmt/format.h>

#include "engine/device/AppInfo.h"
#include "engine/device/LocalDate.h"
#include "engine/device/Url.h"
#include "engine/scene/Scene.h"
#include "game/core/GeneralEvents.h"

namespace game {

void SupportManager::OnCreated() {
  if (instance && instance != this) {
    GetScene().Destroy(*this);  // the component only: its object may carry other things
    return;
  }
  instance = this;
}

void SupportManager::OnDestroyed() {
  // A duplicate that is being removed must not clear the pointer to the manager that stays.
  if (instance == this) instance = nullptr;
}

void SupportManager::OnEnabled() {
  Listen<&SupportManager::ContactUs>(GeneralEvents::OnContactUsClicked);
  Listen<&SupportManager::CheckEula>(GeneralEvents::OnEulaClicked);
}

std::string SupportManager::GetFormatedEscapeURL(std::string_view url) {
  std::string escaped = engine::Url::Escape(url);
  // Every "+" left is an escaped space: a plus sign of the text is already "%2b".
  std::string result;
  // Room for the worst case, where each character is a "+" that grows to three: "a+b" reserves 9
  // and becomes "a%20b", 5 long.
  result.reserve(escaped.size() * 3);
  for (const char c : escaped) {
    if (c == '+') {
      result += "%20";
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::string SupportManager::BuildContactLink(const std::string& address, const std::string& productName,
                                             const std::string& dateText) {
  // Formatted before escaping, so an "&" in the product name cannot start a new field of the link.
  const std::string subject = fmt::format(MAIL_SUBJECT, productName, dateText);
  return fmt::format(MAIL_LINK, address, GetFormatedEscapeURL(subject), GetFormatedEscapeURL(MAIL_BODY));
}

void SupportManager::ContactUs() {
  engine::Url::Open(BuildContactLink(m_mailSupport, engine::AppInfo::ProductName(), engine::LocalDate::Today().Format()));
}

void SupportManager::CheckEula() {
  if (!m_eulaLink.empty()) engine::Url::Open(m_eulaLink);
}

}  // namespace game
