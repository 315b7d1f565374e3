#pragma once
// The menu's contact and licence actions: ContactUs opens the device's mail application with a
// prepared message to the support address ("mailto:" link with an escaped subject and body);
// CheckEula opens the licence page when one is authored. A second manager removes itself (the
// component only). Hears GeneralEvents.OnContactUsClicked and OnEulaClicked.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

class SupportManager : public engine::Component {
public:
  static inline SupportManager* instance = nullptr;

  static constexpr const char* MAIL_LINK = "mailto:{0}?subject={1}&body={2}";
  static constexpr const char* MAIL_SUBJECT = "[{0}] Player feedback {1}";
  static constexpr const char* MAIL_BODY = "Please enter your message below:\n";

  void ContactUs();
  void CheckEula();
  // URL escaping with every space as "%20" (the platform's escape writes "+").
  static std::string GetFormatedEscapeURL(std::string_view url);
  // The whole mail link: the address as it is, the subject (product name, date text) and body escaped.
  static std::string BuildContactLink(const std::string& address, const std::string& productName,
                                      const std::string& dateText);

  std::string m_mailSupport;  // authored: the support address
  std::string m_eulaLink;     // authored: the licence page; empty: none

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDestroyed() override;
};

}  // namespace game
