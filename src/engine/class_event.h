#pragma once
// A class-wide event: handlers are an object and one of its methods, called in subscription order.
// Unsubscribing removes the most recent subscription of an equal handler (same object and method);
// removing one that is not there changes nothing.
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace nock {

template <class... Args>
class ClassEvent {
 public:
  template <class T>
  void subscribe(T* obj, void (T::*m)(Args...)) {
    handlers_.push_back({obj, key(m), [obj, m](Args... a) { (obj->*m)(a...); }});
  }
  template <class T>
  void unsubscribe(T* obj, void (T::*m)(Args...)) {
    const Key k = key(m);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->obj == obj && it->method == k) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  // Handlers run synchronously, on the list as it was when the event was raised.
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h.fn(args...);
  }
  size_t subscriberCount() const { return handlers_.size(); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class M>
  static Key key(M m) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &m, sizeof(M));
    return k;
  }
  struct Handler {
    const void* obj;
    Key method;
    std::function<void(Args...)> fn;
  };
  std::vector<Handler> handlers_;
};

}  // namespace nock
