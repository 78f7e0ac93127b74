#pragma once
// The look of the game's interface: one palette, one type scale, and the few widgets every screen is made
// of (plates, labels, buttons, sliders, a check box), so the HUD and the panels read as one game.
//
// Placement: every element is placed by one anchor point on its parent, which is also its pivot, plus an
// offset and a size in canvas units (1920 x 1080 reference). An anchor of (0, 1) pins the top-left corner
// of the element to the top-left corner of the parent; (0.5, 0.5) centres it.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/method_table.h"
#include "platform/ui/text.h"

namespace nock {

class Button;
class Component;
class GameObject;
class Image;
class SoundController;
class Slider;
class Toggle;

namespace gameui {

// ---- palette
inline constexpr glm::vec4 kPlate{0.05f, 0.07f, 0.11f, 0.62f};       // translucent backing of HUD groups
inline constexpr glm::vec4 kCard{0.09f, 0.11f, 0.16f, 0.96f};        // panel cards
inline constexpr glm::vec4 kCardInset{0.f, 0.f, 0.f, 0.28f};         // wells inside a card
inline constexpr glm::vec4 kBackdrop{0.f, 0.f, 0.f, 0.55f};          // dims the range behind a panel
inline constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 kCaption{0.70f, 0.79f, 0.90f, 1.f};       // small captions over values
inline constexpr glm::vec4 kGold{1.f, 0.80f, 0.22f, 1.f};
inline constexpr glm::vec4 kOrange{1.f, 0.62f, 0.20f, 1.f};
inline constexpr glm::vec4 kGreen{0.22f, 0.74f, 0.36f, 1.f};
inline constexpr glm::vec4 kGreenLip{0.11f, 0.45f, 0.20f, 1.f};
inline constexpr glm::vec4 kBlue{0.22f, 0.52f, 0.90f, 1.f};
inline constexpr glm::vec4 kBlueLip{0.11f, 0.28f, 0.55f, 1.f};
inline constexpr glm::vec4 kSlate{0.24f, 0.29f, 0.37f, 1.f};
inline constexpr glm::vec4 kSlateLip{0.13f, 0.16f, 0.21f, 1.f};
inline constexpr glm::vec4 kRed{0.88f, 0.24f, 0.22f, 1.f};
inline constexpr glm::vec4 kLampOff{0.22f, 0.24f, 0.28f, 1.f};       // an unlit progress lamp
inline constexpr glm::vec4 kOutline{0.f, 0.f, 0.f, 0.72f};

// The five ring bands in band order (white, black, blue, red, gold), as painted on the target.
inline constexpr glm::vec4 kBandColors[5] = {
    {0.96f, 0.96f, 0.94f, 1.f}, {0.10f, 0.10f, 0.11f, 1.f}, {0.16f, 0.55f, 0.92f, 1.f},
    {0.92f, 0.20f, 0.18f, 1.f}, {1.00f, 0.84f, 0.16f, 1.f}};

// ---- spacing
inline constexpr float kMargin = 28.f;       // from the screen's edges
inline constexpr float kGap = 20.f;          // between neighbouring groups
inline constexpr float kPlateRadius = 22.f;
inline constexpr float kCardRadius = 36.f;
inline constexpr float kButtonRadius = 26.f;

// ---- placement
inline constexpr glm::vec2 kTopLeft{0.f, 1.f}, kTop{0.5f, 1.f}, kTopRight{1.f, 1.f}, kLeft{0.f, 0.5f},
    kCentre{0.5f, 0.5f}, kRight{1.f, 0.5f}, kBottomLeft{0.f, 0.f}, kBottom{0.5f, 0.f}, kBottomRight{1.f, 0.f};

// An interface object under a parent, pinned at one anchor point (which is also its pivot).
GameObject& node(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
// An interface object that covers its parent, less an inset on every side.
GameObject& fill(std::string name, GameObject& parent, float inset = 0.f);

// A rounded plate (or another shape) drawn by the object. Decoration does not take the pointer, so a press
// on it still draws the bow; only controls and panel backdrops block it.
Image& paint(GameObject& o, glm::vec4 color, float cornerRadius = kPlateRadius, bool takesPointer = false);
Image& disc(GameObject& o, glm::vec4 color);

// ---- text
struct TextStyle {
  float size = 32.f;
  bool bold = true;
  glm::vec4 color = kWhite;
  TextAnchor align = TextAnchor::MiddleCenter;
  float outline = 2.5f;  // canvas units; keeps light text readable over sky and snow
  bool wrap = false;     // single lines run on (and are checked to fit); paragraphs wrap
};
inline constexpr TextStyle kCaptionStyle{26.f, true, kCaption, TextAnchor::MiddleLeft, 2.f, false};

Text& write(GameObject& o, std::string_view s, const TextStyle& style);
Text& label(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            std::string_view s, const TextStyle& style);

// ---- controls
struct ButtonLook {
  glm::vec4 face, lip;
};
inline constexpr ButtonLook kPrimary{kGreen, kGreenLip};
inline constexpr ButtonLook kSecondary{kBlue, kBlueLip};
inline constexpr ButtonLook kNeutral{kSlate, kSlateLip};
// The HUD's own buttons: dark glass, like the plates.
inline constexpr ButtonLook kGlass{{0.07f, 0.09f, 0.14f, 0.70f}, {0.f, 0.f, 0.f, 0.35f}};
inline constexpr ButtonLook kDanger{kRed, {0.55f, 0.12f, 0.10f, 1.f}};
inline constexpr ButtonLook kAward{{0.95f, 0.64f, 0.10f, 1.f}, {0.62f, 0.38f, 0.04f, 1.f}};

// A raised button: a darker lip under a face that the press tints; its caption (if any) on the face. The
// face object ("Face") is where icons go.
Button& button(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               const ButtonLook& look, std::string_view caption = {}, float captionSize = 44.f);
GameObject& faceOf(Button& b);

// Makes a control call an operation: first the click sound (when there is a sound controller), then the
// operation by the name its target registers.
void connect(Button& b, Component& target, std::string_view operation, Arg arg = {}, SoundController* sound = nullptr);
void connect(Slider& s, Component& target, std::string_view operation);
void connect(Toggle& t, Component& target, std::string_view operation, SoundController* sound = nullptr);

// A horizontal slider: a rounded track, a coloured fill up to the value and a round handle.
Slider& slider(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               float minValue, float maxValue, float value, glm::vec4 fillColor);

// A check box with its caption; the whole row takes the click. Starts in the given state.
Toggle& checkBox(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                 std::string_view caption, bool on);

// ---- panels
// A modal panel: a backdrop over the whole canvas that dims the range and keeps presses off the bow, and a
// centred card with the title on a ribbon across its top edge. Returns the card; the panel's root (named
// `name`, the object to show and hide) is its parent.
GameObject& panel(std::string name, GameObject& canvas, glm::vec2 cardSize, std::string_view title,
                  const ButtonLook& ribbon);

}  // namespace gameui
}  // namespace nock
