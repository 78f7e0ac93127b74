#pragma once
// String-callable operations of a component class: what delayed calls, broadcasts and interface controls
// reach by name. Each class lists its operations under the exact names the game's strings use.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nock {

class Component;

// The argument a caller passes along (an interface control's set value, a slider's new value).
using Arg = std::variant<std::monostate, int, float, bool, std::string>;

class MethodTable {
 public:
  MethodTable() = default;

  template <class T>
  MethodTable& add(std::string_view name, void (T::*m)()) {
    entries_.push_back({std::string(name), [m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); }});
    return *this;
  }
  template <class T, class A>
  MethodTable& add(std::string_view name, void (T::*m)(A)) {
    using Plain = std::remove_cvref_t<A>;
    entries_.push_back({std::string(name), [m](Component& c, const Arg& arg) {
                          (static_cast<T&>(c).*m)(convert<Plain>(arg));
                        }});
    return *this;
  }

  // Runs the operation if this class has it; false when it has no operation of that name.
  bool call(Component& target, std::string_view name, const Arg& arg) const;
  bool has(std::string_view name) const;
  template <class F>
  void forEachName(F&& f) const {
    for (const Entry& e : entries_) f(std::string_view(e.name));
  }

 private:
  template <class P>
  static P convert(const Arg& arg) {
    if (const P* v = std::get_if<P>(&arg)) return *v;
    if constexpr (std::is_same_v<P, float>) {
      if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    } else if constexpr (std::is_same_v<P, int>) {
      if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    }
    return P{};
  }
  struct Entry {
    std::string name;
    std::function<void(Component&, const Arg&)> fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace nock
