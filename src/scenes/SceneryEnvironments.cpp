#include "scenes/SceneryEnvironments.h"

#include <stdexcept>

namespace nock {

EnvironmentVisual buildEnvironment(const std::string& landscape, std::string name) {
  if (landscape == "meadow") return buildSummerMeadow(std::move(name));
  if (landscape == "autumn") return buildAutumnForest(std::move(name));
  if (landscape == "snow") return buildSnowyValley(std::move(name));
  throw std::invalid_argument("no landscape named " + landscape);
}

}  // namespace nock
