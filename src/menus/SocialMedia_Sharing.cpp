/*
 * Registers one method by name and, when it is called, shares AppstoreLink as the text with name
 * as its subject.
 */
#include "menus/SocialMedia_Sharing.h"

#include "platform/services/app_services.h"

namespace nock {

const MethodTable& SocialMedia_Sharing::methods() const {
  static const MethodTable t =
      MethodTable().add("ShareOnAllAppsInstalled", &SocialMedia_Sharing::ShareOnAllAppsInstalled);
  return t;
}

void SocialMedia_Sharing::ShareOnAllAppsInstalled() { AppServices::share(name, AppstoreLink); }

}  // namespace nock
