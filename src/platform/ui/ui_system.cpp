#include "platform/ui/ui_system.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/render/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_mesh.h"

namespace nock {

namespace {
UiSystem* gCurrent = nullptr;

constexpr glm::vec4 kFocusColor{1.f, 0.78f, 0.16f, 1.f};  // a warm gold that reads on every panel colour
constexpr float kFocusWidth = 4.f;                         // pixels
constexpr float kFocusGap = 3.f;                           // pixels between the control and its frame

// The focus frame: a band around the control's bounds on the screen.
void drawFocusFrame(UiDrawContext& ctx, const Affine2& px, const Rect& rect) {
  const glm::vec2 corners[4] = {px.apply(rect.min), px.apply({rect.max().x, rect.min.y}), px.apply(rect.max()),
                                px.apply({rect.min.x, rect.max().y})};
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  lo -= glm::vec2(kFocusGap);
  hi += glm::vec2(kFocusGap);
  const float w = kFocusWidth;
  const glm::vec2 uv[4] = {};
  auto band = [&](glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pos[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    ctx.mesh.quad(UiMesh::kWhite, pos, uv, kFocusColor);
  };
  band({lo.x - w, lo.y - w}, {hi.x + w, lo.y});  // bottom
  band({lo.x - w, hi.y}, {hi.x + w, hi.y + w});  // top
  band({lo.x - w, lo.y}, {lo.x, hi.y});          // left
  band({hi.x, lo.y}, {hi.x + w, hi.y});          // right
}
}  // namespace

UiSystem::UiSystem(Input& input, const std::string& fontDirectory) : input_(input) {
  fonts_.load(fontDirectory);
  drawList_.atlas = &fonts_.glyphs().atlas();
  // Room for the pointer targets of the busiest screens, so that the first press of a scene allocates nothing.
  hits_.reserve(512);
  gCurrent = this;
}

UiSystem::~UiSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

UiSystem* UiSystem::current() { return gCurrent; }

glm::vec2 UiSystem::screenSize() const { return Screen::size(); }

void UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::layoutCanvases() {
  const glm::vec2 screen = screenSize();
  ordered_.assign(canvases_.begin(), canvases_.end());
  // Higher sorting orders draw later (on top); equal orders keep the order they joined in. An insertion
  // sort: stable, and without the buffer a library stable sort allocates for a handful of canvases.
  for (size_t i = 1; i < ordered_.size(); ++i)
    for (size_t j = i; j > 0 && ordered_[j - 1]->sortingOrder > ordered_[j]->sortingOrder; --j)
      std::swap(ordered_[j - 1], ordered_[j]);
  for (Canvas* c : ordered_) c->apply(screen);
}

void UiSystem::visit(GameObject& object, const glm::mat4& px, bool drawing, UiDrawContext* ctx) {
  if (!object.activeInHierarchy() || object.destroyPending()) return;
  RectTransform* rt = object.rectTransform();
  if (!rt) return;  // an object without a rectangle is not part of the interface
  const Rect rect = rt->rect();
  const Affine2 affine = Affine2::fromMatrix(px);
  Selectable* control = nullptr;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      s->prepare();
      if (drawing) s->applyState(events_.stateOf(*s));
      control = s;
    }
  }
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    if (drawing) {
      if (!affine.degenerate()) g->draw(*ctx, affine, rect);
    } else if (g->raycastTarget) {
      hits_.push_back({g, affine, rect});
    }
  }
  for (int i = 0; i < object.childCount(); ++i) {
    GameObject& child = object.child(i);
    visit(child, px * child.transform().localMatrix(), drawing, ctx);
  }
  if (drawing && control && control->isActiveAndEnabled()) {
    control->drawOverlay(*ctx);
    if (events_.focusVisible() && events_.selected() == control && !affine.degenerate()) drawFocusFrame(*ctx, affine, rect);
  }
}

bool UiSystem::drawn() const {
  const RenderSystem* render = RenderSystem::currentOrNull();
  return !render || !render->headless();
}

void UiSystem::prepareControls(GameObject& object) {
  if (Selectable::runningPreparers() == 0) return;
  if (!object.activeInHierarchy() || object.destroyPending() || !object.rectTransform()) return;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<Selectable*>(c.get())) s->prepare();
  }
  for (int i = 0; i < object.childCount(); ++i) prepareControls(object.child(i));
}

void UiSystem::beginFrame() {
  layoutCanvases();
  // What is under the pointer matters to a press, a drag or a release, and to the highlight of what is
  // drawn; where the controls stand matters to a focus that keys or a pad move. Headless, a frame without
  // any of them only brings the controls up to date, in the same order.
  const bool aimed = input_.pointerDown() || input_.pointerUp() || input_.pointerHeld() || drawn() ||
                     input_.lastDevice() != InputDevice::Pointer;
  if (aimed) {
    hits_.clear();
    for (Canvas* c : ordered_) visit(c->gameObject(), c->rootPixelMatrix(), false, nullptr);
  } else {
    for (Canvas* c : ordered_) prepareControls(c->gameObject());
  }
  events_.process(input_, aimed ? &hits_ : nullptr);
}

void UiSystem::render() {
  if (drawn()) {
    buildDrawList();
    return;
  }
  // Undrawn, the controls still show their values at the time the draw would have: a caption set by a
  // drop-down changes in the same frame.
  layoutCanvases();
  for (Canvas* c : ordered_) prepareControls(c->gameObject());
}

void UiSystem::buildDrawList() {
  layoutCanvases();
  // Texture coordinates handed out before the atlas grew are stale: build the frame again (rarely more than
  // once, and only while new glyphs appear).
  for (int attempt = 0; attempt < 3; ++attempt) {
    const uint64_t epoch = fonts_.glyphs().epoch();
    drawList_.clear();
    UiMesh mesh(drawList_);
    UiDrawContext ctx{mesh, fonts_, scratchA_, scratchB_};
    for (Canvas* c : ordered_) visit(c->gameObject(), c->rootPixelMatrix(), true, &ctx);
    if (fonts_.glyphs().epoch() == epoch) break;
  }
  drawList_.atlas = &fonts_.glyphs().atlas();
}

}  // namespace nock
