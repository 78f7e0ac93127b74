#pragma once
// The interface facility in the frame: at the start of a frame it lays out every canvas for the screen,
// finds what is under the pointer and hands the input to the controls; at render time it builds the draw
// list that the renderer puts over the 3D scene. In a headless run nothing draws the list, so it is not
// built, and what is under the pointer is looked for only when the pointer goes down, up or is held.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/system.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font_library.h"

namespace nock {

class Canvas;
class GameObject;
class Input;

class UiSystem : public System {
 public:
  // The interface reads its input from this source, which must run its own beginFrame first (add it to the
  // engine before this system). Fonts come from the folder (see FontLibrary).
  UiSystem(Input& input, const std::string& fontDirectory);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The running interface; null when there is none.
  static UiSystem* current();

  void beginFrame() override;
  void render() override;

  // Whether the frame's interface is drawn: true unless the running renderer is headless.
  bool drawn() const;
  // Builds this frame's draw list (render does it when the interface is drawn).
  void buildDrawList();
  const UiDrawList& drawList() const { return drawList_; }
  const GlyphAtlas& glyphAtlas() const { return fonts_.glyphs().atlas(); }

  EventSystem& events() { return events_; }
  FontLibrary& fonts() { return fonts_; }
  glm::vec2 screenSize() const;  // the window's, in pixels
  const Input& input() const { return input_; }

  // Canvases join while they are enabled.
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);

 private:
  void layoutCanvases();
  void visit(GameObject& object, const glm::mat4& px, bool drawing, UiDrawContext* ctx);
  void prepareControls(GameObject& object);

  Input& input_;
  FontLibrary fonts_;
  EventSystem events_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> ordered_;
  std::vector<UiHit> hits_;
  UiDrawList drawList_;
  std::vector<glm::vec2> scratchA_, scratchB_;
};

}  // namespace nock
