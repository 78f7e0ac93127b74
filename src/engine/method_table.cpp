/*
 * Finds operations by exact, case-sensitive name in a linear scan; among duplicates, the entry
 * added first wins.
 */
#include "engine/method_table.h"

namespace nock {

bool MethodTable::call(Component& target, std::string_view name, const Arg& arg) const {
  for (const Entry& e : entries_) {
    if (e.name == name) {
      e.fn(target, arg);
      return true;
    }
  }
  return false;
}

bool MethodTable::has(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return true;
  return false;
}

}  // namespace nock
