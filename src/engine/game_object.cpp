/*
 * Builds, copies, switches and messages the nodes of a scene tree. New objects all come from make,
 * which hands ownership to the engine; copyTree rebuilds a subtree through make and attach.
 * Effective activity is cached in activeInHierarchy_: setActive and onParentChanged lead to
 * refreshHierarchy, which carries a change down to components and children. Being a template
 * overrides this, and the state spreads to what is placed below one.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace nock {

GameObject::GameObject(std::string name, bool ui, bool isTemplate)
    : name_(std::move(name)), template_(isTemplate) {
  if (ui) transform_ = std::make_unique<RectTransform>(*this);
  else transform_ = std::make_unique<Transform>(*this);
  activeInHierarchy_ = !isTemplate;
}

GameObject::~GameObject() = default;

GameObject& GameObject::make(std::string name, bool ui, bool isTemplate) {
  Engine& e = Engine::current();
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name), ui, isTemplate));
  // While the engine is building, the object starts out not live, so attach registers its
  // components without calling refreshEnabled on them.
  obj->live_ = !isTemplate && !e.building();
  return e.adopt(std::move(obj));
}

GameObject& GameObject::create(std::string name) { return make(std::move(name), false, false); }
GameObject& GameObject::createUi(std::string name) { return make(std::move(name), true, false); }
GameObject& GameObject::createTemplate(std::string name, bool ui) { return make(std::move(name), ui, true); }

GameObject* GameObject::find(std::string_view name) { return Engine::current().findObject(name); }

GameObject& GameObject::copyTree(const GameObject& original) {
  GameObject& obj = make(original.name_, original.transform_->asRect() != nullptr, false);
  obj.tag_ = original.tag_;
  obj.layer_ = original.layer_;
  obj.activeSelf_ = original.activeSelf_;
  // The copy has no parent yet, so its own switch alone decides. The original's cached value would
  // be wrong here: it is false for every template.
  obj.activeInHierarchy_ = original.activeSelf_;
  const Transform& from = *original.transform_;
  Transform& to = *obj.transform_;
  if (const RectTransform* r = from.asRect()) {
    RectTransform* t = to.asRect();
    t->place(r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta);
  }
  to.localPosition_ = from.localPosition_;
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  for (const auto& c : original.components_) obj.attach(c->clone());
  for (int i = 0; i < original.childCount(); ++i) {
    GameObject& child = copyTree(original.child(i));
    child.transform_->setParent(obj.transform_.get(), false);
  }
  return obj;
}

GameObject& GameObject::instantiate(const GameObject& original) {
  Engine& e = Engine::current();
  e.beginBatch();
  GameObject& copy = copyTree(original);
  // The copied local values lose the original's parent. With local x 2 under an unrotated,
  // unscaled parent at x 10, the copy would sit at 2, so it is moved to 12 before the batch ends.
  copy.transform_->setPosition(original.transform_->position());
  copy.transform_->setRotation(original.transform_->rotation());
  e.endBatch();
  return copy;
}

// Only marks the object and tells the engine that marks exist. Marking the whole subtree makes
// destroyPending true at once for descendants too.
void GameObject::destroy() {
  destroyPending_ = true;
  Engine::current().destroysPending_ = true;
  for (int i = 0; i < childCount(); ++i) child(i).destroy();
}

void GameObject::dontDestroyOnLoad() {
  // The flag is kept on the root alone, where survivesLoads looks for it, so a call on any child
  // keeps the whole tree.
  GameObject* root = this;
  while (root->parentObject()) root = root->parentObject();
  root->survives_ = true;
}

bool GameObject::survivesLoads() const {
  const GameObject* root = this;
  while (root->parentObject()) root = root->parentObject();
  return root->survives_;
}

GameObject* GameObject::parentObject() const {
  return transform_->parent() ? &transform_->parent()->gameObject() : nullptr;
}

std::string GameObject::path() const {
  std::string p;
  appendPath(p);
  return p;
}

void GameObject::appendPath(std::string& out) const {
  // Recursing to the root before adding a name gives the order root first: B under A yields "A/B".
  // Text already in the buffer stays.
  if (const GameObject* parent = parentObject()) {
    parent->appendPath(out);
    out += '/';
  }
  out += name_;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Trace& trace = Engine::current().trace();
  // The event is written when this statement ends, before refreshHierarchy, so it precedes events
  // traced by components reacting to the switch.
  if (!template_ && trace.listened()) {
    std::string& path = trace.scratch();
    path.clear();
    appendPath(path);
    TraceEvent(trace, "active").field("obj", name_).field("path", path).field("on", on);
  }
  refreshHierarchy();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // Owner and transform are set first because refreshEnabled below may run component code that
  // uses them.
  c->owner_ = this;
  c->transform_ = transform_.get();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  Engine::current().registerComponent(raw);
  if (live_) raw->refreshEnabled();
}

void GameObject::makeTemplate() {
  template_ = true;
  live_ = false;
  activeInHierarchy_ = false;
  for (int i = 0; i < childCount(); ++i) child(i).makeTemplate();
}

void GameObject::onParentChanged() {
  // What is put under a template becomes part of the template.
  const GameObject* p = parentObject();
  if (p && p->template_ && !template_) {
    makeTemplate();
    return;
  }
  refreshHierarchy();
}

void GameObject::refreshHierarchy() {
  const GameObject* p = parentObject();
  const bool now = !template_ && activeSelf_ && (!p || p->activeInHierarchy_);
  // Children depend only on this cached value, so an unchanged result ends the walk. Switching on
  // a child of an inactive parent stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // The new state is stored before components hear of it. Indexing rereads the size, so a
  // component added meanwhile does not invalidate the loop as it would an iterator.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->refreshEnabled();
  for (int i = 0; i < childCount(); ++i) child(i).refreshHierarchy();
}

bool GameObject::broadcastInto(std::string_view method, const Arg& arg) {
  if (!activeInHierarchy_) return false;
  bool any = false;
  // The |= does not short-circuit, so later components are called even after one has answered.
  for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->methods().call(*components_[i], method, arg);
  for (int i = 0; i < childCount(); ++i) any |= child(i).broadcastInto(method, arg);
  return any;
}

void GameObject::sendMessage(std::string_view method, const Arg& arg) {
  bool any = false;
  // Unlike broadcastInto, this does not test activeInHierarchy_, so an inactive object still
  // receives the message.
  for (size_t i = 0; i < components_.size(); ++i) any |= components_[i]->methods().call(*components_[i], method, arg);
  if (!any) logLine("SendMessage " + std::string(method) + " has no receiver on " + name_);
}

void GameObject::broadcastMessage(std::string_view method, const Arg& arg) {
  if (!broadcastInto(method, arg)) logLine("BroadcastMessage " + std::string(method) + " has no receiver below " + name_);
}

}  // namespace nock
