#pragma once
// What the offline provider shows and pays: the game's own cards, shown in turn, the house line above them,
// the rewarded card's countdown texts and the reward it earns. The game fills it in.
#include <string>
#include <vector>

namespace nock {

struct AdHouse {
  struct Card {
    std::string title;
    std::string body;
  };

  std::vector<Card> cards;  // at least one
  std::string houseLine;          // above an interstitial's title
  std::string rewardedHouseLine;  // above a rewarded card's title
  std::string countdownPrefix;    // followed by the whole seconds left
  std::string countdownDone;      // once the reward is earned
  double rewardAmount = 0;
  std::string rewardType;
};

}  // namespace nock
