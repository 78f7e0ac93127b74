#pragma once
// Hands the game's store link, with a subject, to the system's plain-text share so that the player can
// send it with another app.
#include <string>

#include "engine/component.h"

namespace nock {

class SocialMedia_Sharing : public Behaviour<SocialMedia_Sharing> {
 public:
  std::string AppstoreLink;  // the text sent: the game's store page
  std::string name;          // the subject sent with it

  void ShareOnAllAppsInstalled();

  const MethodTable& methods() const override;
};

}  // namespace nock
