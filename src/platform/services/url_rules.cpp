/*
 * Decides by text alone whether a link may be opened, and escapes values that go into a link's
 * query. Nothing is resolved or rewritten: a link passes as it stands or is refused.
 */
#include "platform/services/url_rules.h"

namespace nock {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace

bool isAllowedUrl(std::string_view url, std::string_view storeScheme) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return false;
  std::string_view scheme = url.substr(0, colon);
  for (char c : scheme)
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
  std::string_view rest = url.substr(colon + 1);
  if (equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https")) {
    if (rest.substr(0, 2) != "//") return false;
    std::string_view authority = rest.substr(2);
    // The host part ends at the first slash, question mark or hash: "//a.b/c?d" gives "a.b", while
    // "///c" gives nothing and is refused.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    return !authority.empty();
  }
  return !storeScheme.empty() && equalsIgnoringCase(scheme, storeScheme) && !rest.empty();
}

std::string encodeQueryValue(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // Unsigned, so that the shift gives an index from 0 to 15: a space (0x20) becomes "%20".
      auto b = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace nock
