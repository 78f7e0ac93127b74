#pragma once
// Scene objects: named, tagged, on a physics layer, active or not, arranged in a hierarchy, carrying
// components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace nock {

class Engine;

class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // A new empty object in the running scene, at the origin, without a parent.
  static GameObject& create(std::string name);
  // The same with an interface rectangle for a transform.
  static GameObject& createUi(std::string name);
  // A template: never active, never updated, not found by name; copies of it are.
  static GameObject& createTemplate(std::string name, bool ui = false);
  // A copy of an object (a template or a scene object) with its components and children, at the original's
  // world placement, without a parent. Its components wake up once the whole copy exists.
  static GameObject& instantiate(const GameObject& original);
  // The first active object of that name, in creation order; null when there is none.
  static GameObject* find(std::string_view name);

  // Removed at the end of the frame, with its children.
  void destroy();
  bool destroyPending() const { return destroyPending_; }
  // Keeps this root object (and its subtree) across scene loads.
  void dontDestroyOnLoad();
  bool survivesLoads() const;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }
  bool isTemplate() const { return template_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() { return transform_->asRect(); }
  // The object's path from its root, names joined by '/'.
  std::string path() const;
  void appendPath(std::string& out) const;  // the path added to the end of `out`
  GameObject* parentObject() const;
  GameObject& child(int index) const { return transform_->child(index)->gameObject(); }
  int childCount() const { return transform_->childCount(); }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (int i = 0; i < childCount(); ++i)
      if (T* t = child(i).getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < childCount(); ++i) child(i).getComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that has it.
  void sendMessage(std::string_view method, const Arg& arg = {});
  // The same on this object and every active object below it, depth first.
  void broadcastMessage(std::string_view method, const Arg& arg = {});

 private:
  friend class Transform;
  friend class Engine;
  friend class Component;
  GameObject(std::string name, bool ui, bool isTemplate);
  static GameObject& make(std::string name, bool ui, bool isTemplate);
  void attach(std::unique_ptr<Component> c);
  void onParentChanged();
  void refreshHierarchy();  // recomputes activeInHierarchy below this object and runs enable / disable
  bool broadcastInto(std::string_view method, const Arg& arg);
  static GameObject& copyTree(const GameObject& original);
  void makeTemplate();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool template_ = false;
  bool live_ = false;          // woken up: components may run
  bool survives_ = false;
  bool destroyPending_ = false;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace nock
