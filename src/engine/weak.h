#pragma once
// A pointer that reads as empty once its object has been destroyed: the class-wide slots use it.
#include <memory>

namespace nock {

struct Lifetime {
  bool alive = true;
};

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* p) { reset(p); }  // NOLINT: assigning a component publishes it
  Weak& operator=(T* p) {
    reset(p);
    return *this;
  }
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  void reset(T* p) {
    ptr_ = p;
    life_ = p ? p->lifetime() : nullptr;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace nock
