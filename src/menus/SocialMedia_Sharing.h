#pragma once
// Shares the game as plain text: the store link with a subject, through the system's share service, so the
// player can send it with another app. On a desktop the text goes to the clipboard with a short notice.
#include <string>

#include "engine/component.h"

namespace nock {

class SocialMedia_Sharing : public Behaviour<SocialMedia_Sharing> {
 public:
  std::string AppstoreLink;  // the text that is sent
  std::string name;          // the subject sent with it

  void ShareOnAllAppsInstalled();

  const MethodTable& methods() const override;
};

}  // namespace nock
