/*
 * Builds the constant set of card texts, captions and reward values on the first call and gives
 * callers a reference to that one object.
 */
#include "ads/HouseAds.h"

namespace nock {

const AdHouse& HouseAds() {
  // The values are matched by position, so their order must follow AdHouse: cards first, reward
  // amount and its unit last.
  static const AdHouse house{
      {
          {"Try Time Attack!", "Every hit refills the clock, and a run of hits makes each arrow count for more."},
          {"Go the distance", "Each ring point carries you 0.3 m further. Bull's-eyes win back lives."},
          {"Bring a friend", "Two players, one device, eight arrows each. The higher score takes the match."},
          {"Tip: hold to power up", "In the first-person view the longer you hold, the harder the arrow flies."},
          {"Tip: collect the colours", "Hit all five ring colours in one run of hits to fill the sector card."},
      },
      "Nock",
      "Nock · reward",
      "Reward in ",
      "Thanks for watching!",
      1.0,
      "coins",
  };
  return house;
}

}  // namespace nock
