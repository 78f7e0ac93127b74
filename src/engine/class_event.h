#pragma once
// A class-wide event: handlers are an object and one of its methods, called in subscription order.
// Unsubscribing removes the most recent subscription of an equal handler (same object and method);
// removing one that is not there changes nothing.
#include <array>
#include <cstring>
#include <vector>

namespace nock {

template <class... Args>
class ClassEvent {
 public:
  template <class T>
  void subscribe(T* obj, void (T::*m)(Args...)) {
    handlers_.push_back({obj, key(m), &trampoline<T>});
    // Room for the snapshot of a raise now, while subscribers are set up, not at the first raise in play.
    if (!raising_) snapshot_.reserve(handlers_.size());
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
    // The snapshot reuses its buffer (handlers are plain data), so raising allocates nothing once warm;
    // an event raised from inside its own handler takes a copy of its own.
    if (raising_) {
      const std::vector<Handler> nested = handlers_;
      for (const Handler& h : nested) h.call(h.obj, h.method, args...);
      return;
    }
    raising_ = true;
    snapshot_.assign(handlers_.begin(), handlers_.end());
    for (const Handler& h : snapshot_) h.call(h.obj, h.method, args...);
    raising_ = false;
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
  template <class T>
  static void trampoline(void* obj, const Key& k, Args... args) {
    void (T::*m)(Args...);
    std::memcpy(&m, k.data(), sizeof(m));
    (static_cast<T*>(obj)->*m)(args...);
  }
  struct Handler {
    void* obj;
    Key method;
    void (*call)(void*, const Key&, Args...);
  };
  std::vector<Handler> handlers_;
  mutable std::vector<Handler> snapshot_;
  mutable bool raising_ = false;
};

}  // namespace nock
