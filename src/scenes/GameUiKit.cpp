/*
 * Builds interface objects in layers. Two placement helpers create an object under a parent,
 * either pinned at a point or stretched over it, and two others attach an image or a text to it.
 * The larger widgets are put together from these: first the row that receives the press, then the
 * art on it, and last the control component, which is pointed at the art it tints or moves.
 * Controls are returned with their starting state set and no listeners, so callers bind operations
 * afterwards through the connect overloads.
 */
#include "scenes/GameUiKit.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace nock::gameui {

// The anchor is passed three times, as minimum anchor, maximum anchor and pivot, so the object
// keeps a fixed size and the offset runs between matching points. With a top anchor a negative y
// moves down: {0, -28} leaves 28 units above the object.
GameObject& node(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  GameObject& o = GameObject::createUi(std::move(name));
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place(anchor, anchor, anchor, offset, size);
  return o;
}

// The anchors span the parent, so the size passed here is a difference from the parent's size. An
// inset of 4 gives -8 on both axes: a 100 by 60 parent holds a 92 by 52 child, and it follows when
// the parent is resized.
GameObject& fill(std::string name, GameObject& parent, float inset) {
  GameObject& o = GameObject::createUi(std::move(name));
  o.transform().setParent(&parent.transform(), false);
  o.rectTransform()->place({0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(-2.f * inset));
  return o;
}

// Each call adds another Image, so call it once per object. A radius of zero selects the plain
// rectangle.
Image& paint(GameObject& o, glm::vec4 color, float cornerRadius, bool takesPointer) {
  Image& img = o.addComponent<Image>();
  img.color = color;
  img.shape = cornerRadius > 0.f ? ImageShape::RoundedRectangle : ImageShape::Rectangle;
  img.cornerRadius = cornerRadius;
  img.raycastTarget = takesPointer;
  return img;
}

// Paints with radius 0 and then replaces the rectangle shape, so a disc keeps paint's default of
// not taking the pointer. It is round only on a square object.
Image& disc(GameObject& o, glm::vec4 color) {
  Image& img = paint(o, color, 0.f);
  img.shape = ImageShape::Circle;
  return img;
}

// Adds the Text component to the object it is given. The wider 1.1 line spacing goes with
// wrapping, since unwrapped styles are meant for single lines.
Text& write(GameObject& o, std::string_view s, const TextStyle& style) {
  Text& t = o.addComponent<Text>();
  t.fontSize = style.size;
  t.bold = style.bold;
  t.color = style.color;
  t.alignment = style.align;
  t.outlineWidth = style.outline;
  t.outlineColor = kOutline;
  t.horizontalOverflow = style.wrap ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow;
  t.lineSpacing = style.wrap ? 1.1f : 1.f;
  t.setText(s);
  return t;
}

Text& label(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
            std::string_view s, const TextStyle& style) {
  return write(node(std::move(name), parent, anchor, offset, size), s, style);
}

namespace {
// How far the face stands above its lip: the button's "depth".
constexpr float kLipHeight = 8.f;
}  // namespace

Button& button(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               const ButtonLook& look, std::string_view caption, float captionSize) {
  GameObject& o = node(std::move(name), parent, anchor, offset, size);
  // The lip covers the full button and is the part that takes the pointer; the face is painted
  // without it, so the whole area including the lip responds.
  paint(o, look.lip, kButtonRadius, true);
  GameObject& face = GameObject::createUi("Face");
  face.transform().setParent(&o.transform(), false);
  // Stretched over the button but 8 units shorter, with the pivot on the top edge, so the missing
  // strip shows at the bottom. A button 130 high gets a face of 122 and a lip of 8.
  face.rectTransform()->place({0.f, 0.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, -kLipHeight});
  Image& faceImage = paint(face, look.face, kButtonRadius);
  Button& b = o.addComponent<Button>();
  // The tint goes to the face alone; the lip keeps its colour while the button is pressed.
  b.targetGraphic = &faceImage;
  b.colors.highlighted = {1.08f, 1.08f, 1.08f, 1.f};
  b.colors.pressed = {0.80f, 0.80f, 0.80f, 1.f};
  if (!caption.empty()) {
    TextStyle st;
    st.size = captionSize;
    st.outline = 2.f;
    write(fill("Caption", face), caption, st);
  }
  return b;
}

// Relies on the face being the first child that button() creates. Adding a child to the button
// before it would make this return the wrong object.
GameObject& faceOf(Button& b) { return b.gameObject().child(0); }

void connect(Button& b, Component& target, std::string_view operation, Arg arg, SoundController* sound) {
  // Listeners are appended, so connecting the same button twice keeps both sets.
  if (sound) b.onClick.push_back({sound, "PlayUIButton", {}});
  b.onClick.push_back({&target, std::string(operation), std::move(arg)});
}

void connect(Slider& s, Component& target, std::string_view operation) {
  s.onValueChanged.push_back({&target, std::string(operation), {}});
}

void connect(Toggle& t, Component& target, std::string_view operation, SoundController* sound) {
  if (sound) t.onValueChanged.push_back({sound, "PlayUIButton", {}});
  t.onValueChanged.push_back({&target, std::string(operation), {}});
}

Slider& slider(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               float minValue, float maxValue, float value, glm::vec4 fillColor) {
  // Sizes follow the row height: at 90 the handle is 70.2 across and the track 27 high.
  const float handle = size.y * 0.78f;
  const float track = size.y * 0.30f;
  GameObject& o = node(std::move(name), parent, anchor, offset, size);
  // The whole row takes the press, not only the thin track, so a thumb finds it.
  paint(o, {0.f, 0.f, 0.f, 0.f}, 0.f, true);
  // Half a handle narrower than the row, while the fill area below is a whole handle narrower. The
  // groove therefore reaches a quarter handle past the fill area at each end.
  GameObject& groove = node("Track", o, kCentre, {0.f, 0.f}, {size.x - handle * 0.5f, track});
  paint(groove, {0.f, 0.f, 0.f, 0.45f}, track * 0.5f);
  // The fill and the handle travel between the handle's half widths, so the handle never leaves the row.
  GameObject& fillArea = node("Fill Area", o, kCentre, {0.f, 0.f}, {size.x - handle, track});
  GameObject& bar = GameObject::createUi("Fill");
  bar.transform().setParent(&fillArea.transform(), false);
  // Widened by a quarter handle, then shifted left by the same amount on the next line. For a 500
  // by 90 slider that is 17.55: the left end meets the groove's left end, and the right end stays
  // on the fill area's edge.
  bar.rectTransform()->place({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.5f}, {0.f, 0.f}, {handle * 0.25f, 0.f});
  bar.rectTransform()->anchoredPosition = {-handle * 0.25f, 0.f};
  paint(bar, fillColor, track * 0.5f);
  GameObject& slideArea = node("Handle Slide Area", o, kCentre, {0.f, 0.f}, {size.x - handle, size.y});
  GameObject& knob = GameObject::createUi("Handle");
  knob.transform().setParent(&slideArea.transform(), false);
  // Horizontally the knob has a fixed width; vertically it stretches, so its height is size.y +
  // (handle - size.y) = handle. Both sides match, which keeps the disc round.
  knob.rectTransform()->place({0.f, 0.f}, {0.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {handle, handle - size.y});
  disc(knob, {0.f, 0.f, 0.f, 0.45f});
  GameObject& cap = fill("Cap", knob, 4.f);
  disc(cap, kWhite);
  GameObject& dot = fill("Dot", cap, handle * 0.28f);
  disc(dot, fillColor);

  Slider& s = o.addComponent<Slider>();
  s.minValue = minValue;
  s.maxValue = maxValue;
  s.fillRect = bar.rectTransform();
  s.handleRect = knob.rectTransform();
  // The white cap is what gets tinted, not the dark rim behind it or the coloured dot.
  s.targetGraphic = cap.getComponent<Image>();
  // Comes after the limits and the two rects, so the starting value is set against this slider's
  // own range and parts.
  s.setValueWithoutNotify(value);
  return s;
}

Toggle& checkBox(std::string name, GameObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                 std::string_view caption, bool on) {
  GameObject& o = node(std::move(name), parent, anchor, offset, size);
  // A transparent image whose purpose is to take the press over the full row, caption included.
  paint(o, {0.f, 0.f, 0.f, 0.f}, 0.f, true);
  // For a 480 by 90 row the box is 72, the caption starts at 72 + 22 = 94, and 386 units are left
  // for its text.
  const float box = size.y * 0.8f;
  GameObject& frame = node("Box", o, kLeft, {0.f, 0.f}, {box, box});
  Image& frameImage = paint(frame, kWhite, 14.f);
  GameObject& well = fill("Well", frame, 5.f);
  paint(well, {0.12f, 0.15f, 0.20f, 1.f}, 10.f);
  TextStyle markStyle;
  markStyle.size = box * 0.66f;
  markStyle.color = kGreen;
  markStyle.outline = 0.f;
  Text& mark = write(fill("Checkmark", well), "\u2714", markStyle);
  TextStyle st;
  st.size = size.y * 0.42f;
  st.align = TextAnchor::MiddleLeft;
  st.color = kWhite;
  label("Caption", o, kLeft, {box + 22.f, 0.f}, {size.x - box - 22.f, size.y}, caption, st);

  Toggle& t = o.addComponent<Toggle>();
  // The tick is the graphic that shows the state; the white frame is the one that reacts to the
  // pointer.
  t.graphic = &mark;
  t.targetGraphic = &frameImage;
  t.setIsOnWithoutNotify(on);
  return t;
}

GameObject& panel(std::string name, GameObject& canvas, glm::vec2 cardSize, std::string_view title,
                  const ButtonLook& ribbon) {
  GameObject& root = fill(std::move(name), canvas);
  paint(root, kBackdrop, 0.f, true);
  // A little below the centre, so the ribbon sticking out of the top stays balanced on the screen.
  GameObject& card = node("Card", root, kCentre, {0.f, -26.f}, cardSize);
  paint(card, {0.32f, 0.39f, 0.50f, 1.f}, kCardRadius);
  // Inset by 4 with a radius 4 smaller (32 inside 36), so the lighter card behind shows as an edge
  // of even width round the corners too.
  paint(fill("Body", card, 4.f), kCard, kCardRadius - 4.f);

  // Leaves 70 units free on each side up to a ribbon width of 600. A card 700 wide gets 560; from
  // 740 upwards the ribbon stays at 600.
  const float width = std::min(cardSize.x - 140.f, 600.f);
  // The pivot is the ribbon's top edge, so an offset of 52 with a height of 104 puts half the
  // ribbon above the card and half on it.
  GameObject& band = node("Ribbon", card, kTop, {0.f, 52.f}, {width, 104.f});
  paint(band, ribbon.lip, 30.f);
  GameObject& face = GameObject::createUi("Face");
  face.transform().setParent(&band.transform(), false);
  face.rectTransform()->place({0.f, 0.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, -kLipHeight});
  paint(face, ribbon.face, 30.f);
  TextStyle st;
  st.size = 54.f;
  st.outline = 3.f;
  write(fill("Title", face), title, st);
  // The card must remain a direct child of the root, because hiddenPanel finds the root as the
  // card's parent.
  return card;
}

}  // namespace nock::gameui
