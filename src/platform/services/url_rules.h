#pragma once
// Which links the game may hand to the system: web pages and the store's own pages, nothing that runs or
// reads something on the player's machine (file:, javascript:, ...).
#include <string>
#include <string_view>

namespace nock {

// http and https with a host, or storeScheme with something after the colon; scheme letters in any case.
// Anything with spaces or control characters is refused: it is no link, and it is not ours to repair.
bool isAllowedUrl(std::string_view url, std::string_view storeScheme);

// The query value with everything but unreserved characters percent-encoded.
std::string encodeQueryValue(std::string_view value);

}  // namespace nock
