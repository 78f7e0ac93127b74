#pragma once
// Components: the game's behaviour, attached to scene objects. The engine calls them in this order over
// their life: awake (created), onEnable, start (right before the first update), then every frame update /
// lateUpdate, every physics step fixedUpdate and onTriggerEnter, and finally onDisable and onDestroy.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/method_table.h"
#include "engine/routine.h"
#include "engine/weak.h"

namespace nock {

class GameObject;
class Transform;
class Collider;

class Component {
 public:
  Component() : life_(std::make_shared<Lifetime>()) {}
  // A copy (of a template object) takes the other's settings but none of its running state.
  Component(const Component& other) : life_(std::make_shared<Lifetime>()), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // String-callable operations of this class (delayed calls, broadcasts, interface controls).
  virtual const MethodTable& methods() const;
  // Calls a registered operation by name; false (and a log line) when this class has none of that name.
  bool call(std::string_view method, const Arg& arg = {});

  // Delayed call by name after seconds of scaled game time.
  void invoke(std::string_view method, float seconds);
  void cancelInvoke();
  bool isInvoking(std::string_view method) const;
  // Starts a resumable routine; it runs at once up to its first wait.
  void startRoutine(Routine routine);

  virtual std::unique_ptr<Component> clone() const = 0;

  // The physics facility hands trigger entries of a body to the components of its object.
  void deliverTriggerEnter(Collider& other);

  const std::shared_ptr<Lifetime>& lifetime() const { return life_; }

 protected:
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // Left as they are, these do nothing, and the first call tells the engine to stop calling them.
  virtual void update();
  virtual void lateUpdate();
  virtual void fixedUpdate();
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  void refreshEnabled();  // runs awake / onEnable / onDisable to match the object's state
  void runStart();
  void setLive(bool on);
  // The frame callbacks this component's class leaves as they are, found out by calling them.
  enum Idle : unsigned char { kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleFixedUpdate = 4 };
  void noteIdle(Idle callback);

  std::shared_ptr<Lifetime> life_;
  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, which it keeps for its whole life
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;       // onEnable has run and onDisable has not
  bool started_ = false;
  bool destroyed_ = false;
  unsigned char idle_ = 0;  // Idle bits
  uint64_t serial_ = 0;     // the engine's count of components when this one joined: creation order
};

// Base for concrete components: gives them copying for template objects.
template <class T>
class Behaviour : public Component {
 public:
  std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace nock
