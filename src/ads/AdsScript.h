#pragma once
// The game's named advertising moments. Every hook marks its moment in the code and shows nothing: the
// advertisements the player sees come from AdsManager. A scene that carries this component starts at
// normal speed, even when the previous scene was left paused.
#include "engine/component.h"

namespace nock {

class AdsScript : public Behaviour<AdsScript> {
 public:
  // Moments the game calls.
  static void ShowAdOnLevelCompleteOrPause() {}
  static void ShowBackint() {}
  static void videowithstartapp() {}
  static void onlystartapp() {}

  // Placements kept for the scene author; nothing in the game calls them.
  static void ShowSmartBanner() {}
  static void ShowTopLeftBanner() {}
  static void ShowTopRightBanner() {}
  static void ShowBottomLeftBanner() {}
  static void ShowBottomRightBanner() {}
  static void ShowCenterBanner() {}
  static void RemoveBanner() {}
  static void RemoveTopRightBanner() {}
  static void RemoveTopLeftBanner() {}
  static void RemoveBottomRightBanner() {}
  static void RemoveBottomLeftBanner() {}
  static void RemoveCenterBanner() {}
  static void RemoveSmartBanner() {}
  void AdmobInter() {}
  static void ShowAdmob() {}
  static void RemoveAllAds() {}
  static void ShowAdOnLevelFail() {}
  static void ShowBothBottomNativeAds() {}
  static void RemoveBothBottomNativeAds() {}
  static void ShowTopLeftNativeAd() {}
  static void RemoveTopLeftNativeAd() {}
  static void ShowTopRightNativeAd() {}
  static void RemoveTopRightNativeAd() {}
  static void ShowCenterNativeAd() {}
  static void RemoveCenterNativeAd() {}
  static void ShowBothNativeSmallAds() {}
  static void RemoveBothNativeSmallAds() {}
  static void ShowBottomLeftNativeAd() {}
  static void RemoveBottomLeftNativeAd() {}
  static void ShowBottomRightNativeAd() {}
  static void RemoveBottomRightNativeAd() {}
  void VideoAds() {}
  void Heyzap() {}
  static void ShowStartApp() {}
  void Applovin() {}

 protected:
  void awake() override;
};

}  // namespace nock
