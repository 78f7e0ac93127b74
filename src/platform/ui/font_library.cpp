/*
 * Loads both faces from one folder, with the regular one alone deciding the result.
 */
#include "platform/ui/font_library.h"

namespace nock {

bool FontLibrary::load(const std::string& directory) {
  // An empty directory gets no slash, which would point at the root.
  const std::string dir = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  const bool regular = regular_.load(dir + kRegularFile);
  bold_.load(dir + kBoldFile);
  return regular;
}

}  // namespace nock
