/*
 * Picks one of four messages by how far a score fell short, writing it whenever the component is
 * enabled; the first match wins, so 0 of 4 gets the no-points words although it is only 4 short.
 */
#include "scenes/LevelFailMessage.h"

#include <algorithm>

#include "modes/ControllerArcade.h"
#include "platform/ui/text.h"

namespace nock {

namespace {
std::string points(int n) { return std::to_string(n) + (n == 1 ? " point" : " points"); }
}  // namespace

std::string LevelFailMessage::wordsFor(int score, int required) {
  const int shortBy = std::max(0, required - score);
  if (score <= 0) return "No points this time. Hold the draw steady and aim for the middle of the target.";
  const std::string tally = std::to_string(score) + " of " + points(required);
  // Half a good arrow's worth from the target score.
  if (shortBy <= 5)
    return "So close! Just " + points(shortBy) + " short of " + std::to_string(required) +
           ". One more good arrow would have done it.";
  // Doubling the score avoids integer division: 13 of 25 passes (26), 12 of 25 (24) does not.
  if (2 * score >= required)
    return tally + ", " + std::to_string(shortBy) + " to go. A few hits nearer the middle will clear the level.";
  return tally + ". Every ring counts: aim for the middle and keep your arrows on the target.";
}

void LevelFailMessage::onEnable() {
  if (mode && message) message->setText(wordsFor(mode->currentScore(), mode->Required_Score));
}

}  // namespace nock
