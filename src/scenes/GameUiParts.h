#pragma once
// The parts buildGameUi assembles, each on its own layer of the canvas: the HUD, the pop-ups and the
// panels. Each part fills in the fields of the shared components that hold its objects, binds its controls,
// and leaves the mode's widgets in the returned objects.
#include <string_view>

#include <glm/vec2.hpp>

#include "scenes/GameUi.h"
#include "scenes/GameUiKit.h"

namespace nock {

// The components whose fields the interface fills and whose operations its controls call.
struct GameUiWiring {
  GameController& gc;
  Component& mode;
  Shooter& shooter;
  SoundController* sound;
  const GameUiContent& content;
};

// Into GameUI: every group of the HUD, the after-shot hints and, in a run started with --debug, the debug
// controls.
void buildHud(GameObject& gameUi, const GameUiWiring& w, GameUiObjects& out);
// Into GameUI: the debug button and `DebugButtonsPanel`; into the canvas: the question before clearing.
void buildDebugControls(GameObject& gameUi, const GameUiWiring& w, GameUiObjects& out);
// Into the canvas: the five pop-up labels, centred on the canvas's pivot.
void buildPopups(GameObject& canvas, GameUiObjects& out);
// Into the canvas, each a full-screen layer over the HUD.
void buildStartPanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);
void buildPausePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);
void buildCompletePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);
void buildLevelEndCards(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);
void buildRatePanel(GameObject& canvas, const GameUiWiring& w, GameUiObjects& out);

// The sizes the panels share.
namespace gameui {
inline constexpr float kPad = 60.f;           // card edge to buttons
inline constexpr float kButtonHeight = 130.f;
inline constexpr float kSquare = 150.f;       // width of an icon-only button
inline constexpr float kIconSize = 72.f;      // glyphs on icon-only buttons
}  // namespace gameui

// The two buttons almost every panel ends with.
Button& restartButton(GameObject& card, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                      const gameui::ButtonLook& look, std::string_view caption, float captionSize,
                      const GameUiWiring& w);
Button& menuButton(GameObject& card, glm::vec2 offset, const GameUiWiring& w);

// An end card with a message, the menu button and a wide restart button; returned hidden, as its panel root.
// The message's label goes to `messageLabel` where one is given, for a card whose words the scene sets.
GameObject& endCard(GameObject& canvas, const char* name, std::string_view title, const gameui::ButtonLook& accent,
                    std::string_view message, std::string_view restartCaption, const GameUiWiring& w,
                    Text** messageLabel = nullptr);

// A panel's card is done: returns the panel's root (the object the rules show and hide), hidden.
GameObject& hiddenPanel(GameObject& card);

// A caption over a big value, centred at `offset` from the card's top: the results on the end cards.
Text& resultBlock(GameObject& card, std::string name, std::string_view caption, glm::vec2 offset,
                  const gameui::TextStyle& value, float valueHeight = 140.f);

// A paragraph's style: regular weight, wrapped, no outline.
gameui::TextStyle paragraph(float size, TextAnchor align = TextAnchor::MiddleLeft);

}  // namespace nock
