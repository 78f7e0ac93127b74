#pragma once
// The enabled components of one kind (cameras, renderers), kept by their onEnable / onDisable so the
// renderer walks exactly what is live without searching the scene. The slot is not copied with a component:
// a copy joins when it is enabled itself.
#include <vector>

#include "engine/component.h"

namespace nock {

class RegistrySlot {
 public:
  RegistrySlot() = default;
  RegistrySlot(const RegistrySlot&) {}
  RegistrySlot& operator=(const RegistrySlot&) { return *this; }
  bool listed() const { return index_ >= 0; }

 private:
  template <class T>
  friend class Registry;
  int index_ = -1;
};

// Unordered: removal swaps the last entry into the gap.
template <class T>
class Registry {
 public:
  void add(T* item, RegistrySlot& slot) {
    if (slot.index_ >= 0) return;
    slot.index_ = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  // T must expose `RegistrySlot& registrySlot()` for the entry moved into the gap.
  void remove(RegistrySlot& slot) {
    if (slot.index_ < 0) return;
    const auto i = static_cast<size_t>(slot.index_);
    T* last = items_.back();
    items_[i] = last;
    last->registrySlot().index_ = static_cast<int>(i);
    items_.pop_back();
    slot.index_ = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

// A component kind that keeps its live members (enabled, on active objects) in a registry of its own.
template <class T>
class Registered : public Behaviour<T> {
 public:
  ~Registered() override { registry().remove(slot_); }

  static const std::vector<T*>& all() { return registry().items(); }
  RegistrySlot& registrySlot() { return slot_; }

 protected:
  void onEnable() override { registry().add(static_cast<T*>(this), slot_); }
  void onDisable() override { registry().remove(slot_); }

 private:
  static Registry<T>& registry() {
    static Registry<T> r;
    return r;
  }

  RegistrySlot slot_;
};

}  // namespace nock
