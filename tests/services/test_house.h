#pragma once
// A house of two cards for the advertising tests, so that taking turns shows.
#include "platform/services/ad_house.h"

namespace nock::test {

inline const AdHouse kHouse{
    {{"First card", "The first card's text."}, {"Second card", "The second card's text."}},
    "House",
    "House · reward",
    "Reward in ",
    "Thanks for watching!",
    1.0,
    "coins",
};

}  // namespace nock::test
