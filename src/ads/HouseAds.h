#pragma once
// Nock's own advertising for a game without an advertising network: its other modes and a few tips, and
// the coin it pays for a rewarded card watched to the end.
#include "platform/services/ad_house.h"

namespace nock {

const AdHouse& HouseAds();

}  // namespace nock
