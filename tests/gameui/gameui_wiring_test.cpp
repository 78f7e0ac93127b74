// The interface as the game's components see it: every field that names an interface object holds one,
// named after the field; every control calls an operation its target has; and the controls work when tapped
// through the input, as a player or the headless runner taps them.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/IO.h"
#include "gameui_fixture.h"
#include "platform/services/app_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scenes/ClearDataPrompt.h"
#include "shooting/Transformer.h"
#include "temp_dir.h"

namespace nock::test {
namespace {

// Checks that the built interface and the game's controller components are joined up, first by
// reading fields and bindings, then by tapping controls. The tests call build() to load the scene.
// Those that need a running game then step frames, most of them calling StartPlay() to reach the
// HUD without the help panel's wait, and tap through the fixture's click(), which sends a press
// and a release on separate frames. The last fixture swaps in a temporary data folder, and its
// test saves a record before the interface is built. objectOf passes null through, so an
// unassigned field becomes a test failure with its name instead of a crash.
const GameObject* objectOf(const Component* c) { return c ? &c->gameObject() : nullptr; }

using GameUiWiring = GameUiFixture;

TEST_F(GameUiWiring, EveryInterfaceFieldHoldsAnObjectNamedAfterIt) {
  build();
  struct Field {
    const char* name;
    const GameObject* object;
  };
  // The pointers are copied here, so the table has to be filled after build() has assigned the
  // fields. The name strings must match the object names exactly, index included, as in
  // "Wind_Img[0]".
  const Field fields[] = {
      {"GameUI", gc->GameUI},
      {"PanelPause", gc->PanelPause},
      {"PanelComplete", gc->PanelComplete},
      {"DebugButtonsPanel", gc->DebugButtonsPanel},
      {"sensivitySlider", objectOf(gc->sensivitySlider)},
      {"canvasRect", gc->canvasRect ? &gc->canvasRect->gameObject() : nullptr},
      {"Player_Name", objectOf(gc->Player_Name)},
      {"Good_Job_Text", objectOf(gc->Good_Job_Text)},
      {"Panel_Success", gc->Panel_Success},
      {"Panel_Fail", gc->Panel_Fail},
      {"RatePanel", gc->RatePanel},
      {"Wind_Img[0]", mode->Wind_Img[0]},
      {"Wind_Img[1]", mode->Wind_Img[1]},
      {"Wind_Img[2]", mode->Wind_Img[2]},
      {"PanelStart", mode->PanelStart},
      {"Play_Button", mode->Play_Button},
      {"Required_Score_Text", objectOf(mode->Required_Score_Text)},
      {"FinalScoreValue", objectOf(mode->FinalScoreValue)},
      {"scoreTxt", objectOf(mode->scoreTxt)},
      {"bestScoreTxt", objectOf(mode->bestScoreTxt)},
      {"arrowsCountTxt", objectOf(mode->arrowsCountTxt)},
      {"pop_t_targetScore", objectOf(mode->pop_t_targetScore)},
      {"pop_t_comboScore", objectOf(mode->pop_t_comboScore)},
      {"pop_t_arrow", objectOf(mode->pop_t_arrow)},
      {"pop_t_aim", objectOf(mode->pop_t_aim)},
      {"pop_t_big_target", objectOf(mode->pop_t_big_target)},
      {"hitPointUI", mode->hitPointUI},
      {"Stop_Play_Image", shooter->Stop_Play_Image},
      {"HandImage", shooter->HandImage},
      {"musicVolumeSlider", objectOf(sound->musicVolumeSlider)},
      {"soundVolumeSlider", objectOf(sound->soundVolumeSlider)},
  };
  for (const Field& f : fields) {
    // A fatal check, because the next line dereferences the object.
    ASSERT_NE(f.object, nullptr) << f.name << " is not assigned";
    EXPECT_EQ(f.object->name(), f.name);
  }
  struct Row {
    const char* name;
    // A reference to the mode's own vector, so a row is valid only while the mode component lives.
    const std::vector<Image*>& images;
    size_t count;
  };
  const Row rows[] = {{"aimLamps", mode->aimLamps, 5}, {"targetLamps", mode->targetLamps, 3},
                      {"sectorSprites", mode->sectorSprites, 5}};
  for (const Row& r : rows) {
    // The size is settled before the loop indexes up to count, so a short vector stops the test
    // instead of being read past its end.
    ASSERT_EQ(r.images.size(), r.count) << r.name;
    for (size_t i = 0; i < r.count; ++i) {
      ASSERT_NE(r.images[i], nullptr) << r.name << " " << i;
      // The expected name is put together from the row and the index: row "aimLamps" with i = 2
      // gives "aimLamps[2]".
      EXPECT_EQ(r.images[i]->gameObject().name(), std::string(r.name) + "[" + std::to_string(i) + "]");
    }
  }
}

TEST_F(GameUiWiring, AnimatedElementsCarryATweenAndPopUpsSitOnTheCanvasCentre) {
  build();
  for (Text* pop : {mode->pop_t_targetScore, mode->pop_t_comboScore, mode->pop_t_arrow, mode->pop_t_aim,
                    mode->pop_t_big_target}) {
    SCOPED_TRACE(pop->gameObject().name());
    EXPECT_NE(pop->gameObject().getComponent<Transformer>(), nullptr);
    // Their anchored position is read as relative to the canvas's pivot: anchors and pivot at the centre
    // of the canvas itself, not of some group inside it.
    EXPECT_EQ(pop->gameObject().parentObject(), objects.root);
    // With both anchors and the pivot at 0.5, an anchoredPosition of (0, 0) puts the pop-up's
    // centre on the centre of its parent, which the check above requires to be the canvas root.
    const RectTransform* r = pop->gameObject().rectTransform();
    EXPECT_EQ(r->anchorMin, glm::vec2(0.5f));
    EXPECT_EQ(r->anchorMax, glm::vec2(0.5f));
    EXPECT_EQ(r->pivot, glm::vec2(0.5f));
    EXPECT_TRUE(pop->bold);
    EXPECT_GT(pop->outlineWidth, 0.f);
  }
  // The canvas pivot has to be central too: positions worked out from that pivot and positions
  // measured from the pop-ups' central anchors then share one origin. If only one of them moved,
  // pop-ups would be shifted by the difference.
  EXPECT_EQ(gc->canvasRect->pivot, glm::vec2(0.5f));
  for (Image* s : mode->sectorSprites) EXPECT_NE(s->gameObject().getComponent<Transformer>(), nullptr);
  EXPECT_NE(mode->hitPointUI->getComponent<Transformer>(), nullptr);
  EXPECT_NE(mode->hitPointUI->parentObject(), nullptr);
}

// Band order on the card: white, black, blue, red, gold.
TEST_F(GameUiWiring, SectorCardRunsWhiteBlackBlueRedGold) {
  build();
  ASSERT_EQ(mode->sectorSprites.size(), 5u);
  auto c = [&](int band) { return mode->sectorSprites[static_cast<size_t>(band)]->color; };
  // The smallest channel is tested, so all three must be above 0.85. The black check below does
  // the reverse: its largest channel must be under 0.2.
  EXPECT_GT(glm::min(c(0).r, glm::min(c(0).g, c(0).b)), 0.85f) << "white";
  EXPECT_LT(glm::max(c(1).r, glm::max(c(1).g, c(1).b)), 0.2f) << "black";
  // The coloured bands are judged by the gap between channels rather than by exact values, so a
  // shade can be adjusted. With red at 0.2, for example, blue has to be above 0.5 here.
  EXPECT_GT(c(2).b, c(2).r + 0.3f) << "blue";
  EXPECT_GT(c(2).b, c(2).g) << "blue";
  EXPECT_GT(c(3).r, c(3).g + 0.5f) << "red";
  EXPECT_GT(c(3).r, c(3).b + 0.5f) << "red";
  EXPECT_GT(c(4).r, 0.9f) << "gold";
  EXPECT_GT(c(4).g, 0.7f) << "gold";
  EXPECT_LT(c(4).b, 0.4f) << "gold";
}

TEST_F(GameUiWiring, LampsStartUnlitInTheColourTheControllerTakesAsUnlit) {
  build();
  // The first target lamp sets the reference, and both lamp rows are compared with it exactly. A
  // new unlit colour must therefore be given to all eight lamps together.
  const glm::vec4 unlit = mode->targetLamps[0]->color;
  // The controller lights lamps pure green; unlit must look different and be seen.
  EXPECT_NE(unlit, glm::vec4(0, 1, 0, 1));
  EXPECT_GT(unlit.a, 0.5f);
  for (Image* lamp : mode->aimLamps) EXPECT_EQ(lamp->color, unlit);
  for (Image* lamp : mode->targetLamps) EXPECT_EQ(lamp->color, unlit);
}

// Every control under the canvas, shown or not.
struct Controls {
  std::vector<Button*> buttons;
  std::vector<Slider*> sliders;
  std::vector<Toggle*> toggles;
};
Controls controlsUnder(const GameObject& root) {
  Controls c;
  root.getComponentsInChildren<Button>(c.buttons, true);
  root.getComponentsInChildren<Slider>(c.sliders, true);
  root.getComponentsInChildren<Toggle>(c.toggles, true);
  return c;
}

// The fatal checks return from this helper only, so a caller carries on after a failure and must
// still guard whatever it does with the bindings.
void expectReal(const std::vector<UiBinding>& bindings, const GameObject& control) {
  ASSERT_FALSE(bindings.empty()) << control.path() << " calls nothing";
  for (const UiBinding& b : bindings) {
    Component* target = b.target.get();
    ASSERT_NE(target, nullptr) << control.path() << " -> " << b.operation;
    // The operation is looked up by name in the target's own method table, so renaming a method
    // without changing the binding fails here.
    EXPECT_TRUE(target->methods().has(b.operation)) << control.path() << " -> " << b.operation;
  }
}

TEST_F(GameUiWiring, EveryControlCallsAnOperationItsTargetHasAndButtonsAreNamedAfterIt) {
  build();
  const Controls c = controlsUnder(*objects.root);
  ASSERT_FALSE(c.buttons.empty());
  for (Button* b : c.buttons) {
    expectReal(b->onClick, b->gameObject());
    // expectReal has already reported an empty list but cannot end the test, and back() on an
    // empty vector is undefined.
    if (b->onClick.empty()) continue;
    // Only the last binding has to match the button's name, so a button may carry other calls as
    // long as they come before it.
    const std::string& op = b->onClick.back().operation;
    // The play button is the one the rules name after its field.
    if (b->gameObject().name() != "Play_Button") {
      EXPECT_EQ(b->gameObject().name(), op) << b->gameObject().path();
    }
  }
  for (Slider* s : c.sliders) expectReal(s->onValueChanged, s->gameObject());
  for (Toggle* t : c.toggles) expectReal(t->onValueChanged, t->gameObject());

  // The operations the interface must offer, each on the component that has it.
  struct Expected {
    const char* control;
    const char* operation;
    const Component* target;
  };
  // The debug panel's "Clear data" asks first: only the question's own button clears, through the controller.
  const GameObject* canvas = GameObject::find("canvasRect");
  ASSERT_NE(canvas, nullptr);
  const ClearDataPrompt* prompt = canvas->getComponent<ClearDataPrompt>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->game, gc);
  const Expected expected[] = {
      {"SwitchViewMode", "SwitchViewMode", gc}, {"TogglePause", "TogglePause", gc},
      {"Restart", "Restart", gc},               {"LoadMenu", "LoadMenu", gc},
      {"NEXT", "NEXT", mode},                   {"RateGameBtn", "RateGameBtn", gc},
      {"RateLaterBtn", "RateLaterBtn", gc},     {"ToggleDebugPanel", "ToggleDebugPanel", gc},
      {"AskClearData", "AskClearData", prompt}, {"KeepData", "KeepData", prompt},
      {"ClearData", "ClearData", prompt},       {"D_SwitchTargetUI", "D_SwitchTargetUI", mode},
      {"D_SwitchAimBonus", "D_SwitchAimBonus", mode}, {"D_SwitchTargetBonus", "D_SwitchTargetBonus", mode},
      {"Play_Button", "StartPlay", mode},
  };
  for (const Expected& e : expected) {
    bool found = false;
    // Name, last operation and target must all match on one button. A single match is enough, so
    // where two buttons share a name, as with TogglePause, this shows only that at least one is
    // bound this way.
    for (Button* b : c.buttons)
      if (b->gameObject().name() == e.control && !b->onClick.empty() && b->onClick.back().operation == e.operation &&
          b->onClick.back().target.get() == e.target)
        found = true;
    EXPECT_TRUE(found) << e.control << " calling " << e.operation;
  }
  // Unlike the button check, this accepts the binding at any place in the list, so the order of a
  // slider's or toggle's calls does not matter.
  auto boundTo = [](const std::vector<UiBinding>& bs, const Component* target, const char* op) {
    for (const UiBinding& b : bs)
      if (b.target.get() == target && b.operation == op) return true;
    return false;
  };
  EXPECT_TRUE(boundTo(gc->sensivitySlider->onValueChanged, gc, "UpdateSensivitySlider"));
  EXPECT_TRUE(boundTo(sound->musicVolumeSlider->onValueChanged, sound, "SetMusicVolume"));
  EXPECT_TRUE(boundTo(sound->soundVolumeSlider->onValueChanged, sound, "SetSoundVolume"));
  EXPECT_TRUE(boundTo(objects.noShowAgain->onValueChanged, mode, "ToggleNoShowAgain"));
  EXPECT_FLOAT_EQ(gc->sensivitySlider->minValue, 0.5f);
  EXPECT_FLOAT_EQ(gc->sensivitySlider->maxValue, 2.f);
  // The sensitivity slider lives on the pause panel.
  bool onPause = false;
  // Climbs from the slider through its parents to the root, so the slider may sit at any depth
  // inside the pause panel.
  for (const GameObject* o = &gc->sensivitySlider->gameObject(); o; o = o->parentObject()) onPause |= o == gc->PanelPause;
  EXPECT_TRUE(onPause);

  for (Button* b : c.buttons) {
    if (b->gameObject().name() != "RateGameBtn") continue;
    // get_if gives null when the argument holds another type, so a button bound with no string
    // argument fails on the next line instead of throwing.
    const std::string* id = std::get_if<std::string>(&b->onClick.back().arg);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, AppServices::storeIdentifier());
    EXPECT_FALSE(id->empty());
  }
}

TEST_F(GameUiWiring, PanelsStartHiddenAndTheHelpOffersPlayAfterItsWait) {
  build();
  // Read before the first frame, so this is the state the build leaves. The help panel is in the
  // list because it opens only during the frame that follows.
  for (GameObject* p : {objects.PanelStart, objects.PanelPause, objects.PanelComplete, objects.Panel_Success,
                        objects.Panel_Fail, objects.RatePanel, objects.DebugButtonsPanel})
    EXPECT_FALSE(p->activeSelf()) << p->name();
  frame();
  // The game controller hid the HUD and the mode answered its broadcast with the help.
  EXPECT_FALSE(objects.GameUI->activeInHierarchy());
  EXPECT_TRUE(objects.PanelStart->activeInHierarchy());
  // click() returns false without running a frame when the object has no point to tap, so this
  // check does not use up any of the wait.
  EXPECT_FALSE(click(*objects.Play_Button)) << "the play button waits before it shows";
  frames(60 * 5);  // well past five seconds of game time at the start-up time scale
  ASSERT_TRUE(objects.Play_Button->activeInHierarchy());

  ASSERT_TRUE(click(*objects.Play_Button));
  EXPECT_EQ(gc->gameState, GameController::State::InGame);
  EXPECT_TRUE(gc->isPlaying);
  EXPECT_TRUE(objects.GameUI->activeInHierarchy());
  EXPECT_FALSE(objects.PanelStart->activeInHierarchy());
}

TEST_F(GameUiWiring, TickingDontShowAgainSkipsTheHelpNextTime) {
  build();
  frame();
  ASSERT_TRUE(objects.PanelStart->activeInHierarchy());
  EXPECT_FALSE(objects.noShowAgain->isOn());
  // The tap goes through the input rather than setting the toggle directly, so it also covers the
  // toggle's binding to the mode, which has to write the preference. The second tap proves that
  // unticking stores 0 again. The fixture clears the preferences before and after, so the 1 cannot
  // come from an earlier test.
  ASSERT_TRUE(click(objects.noShowAgain->gameObject()));
  EXPECT_TRUE(objects.noShowAgain->isOn());
  EXPECT_EQ(PlayerPrefs::getInt("ArcadeSkipHelp"), 1);
  ASSERT_TRUE(click(objects.noShowAgain->gameObject()));
  EXPECT_EQ(PlayerPrefs::getInt("ArcadeSkipHelp"), 0);
}

// The pause panel's resume button and the HUD's pause button share their name; the name must find the
// one that can be tapped while paused, or the runner's `click TogglePause` would hit the backdrop.
TEST_F(GameUiWiring, PauseFromTheHudAndResumeByNameWhilePaused) {
  build();
  frame();
  // Starting play directly shows the HUD at once, and the frame after it lets the change settle
  // before the pause button is looked up and tapped.
  mode->StartPlay();
  frame();
  GameObject* hudPause = GameObject::find("TogglePause");
  ASSERT_NE(hudPause, nullptr);
  ASSERT_TRUE(click(*hudPause));
  EXPECT_EQ(gc->gameState, GameController::State::Paused);
  ASSERT_TRUE(objects.PanelPause->activeInHierarchy());

  // The lookup is repeated on purpose. The same name must now lead to the button on the pause
  // panel, so the earlier pointer cannot be reused.
  GameObject* resume = GameObject::find("TogglePause");
  ASSERT_NE(resume, nullptr);
  ASSERT_TRUE(click(*resume));
  EXPECT_EQ(gc->gameState, GameController::State::InGame);
  EXPECT_FALSE(objects.PanelPause->activeInHierarchy());
}

TEST_F(GameUiWiring, DebugButtonOpensAndClosesItsPanel) {
  build();
  frame();
  mode->StartPlay();
  frame();
  GameObject* debug = GameObject::find("ToggleDebugPanel");
  ASSERT_NE(debug, nullptr);
  ASSERT_TRUE(click(*debug));
  EXPECT_TRUE(objects.DebugButtonsPanel->activeInHierarchy());
  // The same button is tapped again while the panel is open, so the panel must not cover it.
  ASSERT_TRUE(click(*debug));
  EXPECT_FALSE(objects.DebugButtonsPanel->activeInHierarchy());
}

class GameUiWithRecords : public GameUiFixture {
 protected:
  // Runs after the base constructor and replaces the settings as a whole, so nothing the base set
  // there carries over unless it is set again here.
  GameUiWithRecords() {
    ServiceSettings s;
    s.dataDir = folder_.path();
    s.headless = true;
    AppServices::configure(s);
  }
  ~GameUiWithRecords() override {
    // This body runs before folder_ is destroyed, so the settings stop naming the folder while it
    // still exists. The base destructor then makes its own change on top of these defaults.
    AppServices::configure(ServiceSettings{});
  }
  test::TempDir folder_{"nock-gameui"};
};

TEST_F(GameUiWithRecords, BestScoreShowsTheStoredRecordOnceTheHudShows) {
  // The record holder gets a scene of its own, loaded first, so that IO::data is set and holds the
  // score before the interface's components wake in build().
  engine.registerScene("records", [] { GameObject::create("IO").addComponent<IO>(); });
  ASSERT_TRUE(engine.loadSceneNow("records"));
  ASSERT_TRUE(IO::data);
  IO::data->bs_arcade = 42;
  IO::data->Save();
  // The record survives the scene load, as the run's IO does.
  IO::data->gameObject().dontDestroyOnLoad();
  build();
  frame();
  mode->StartPlay();
  frame();
  // Nothing in the test writes the label, so "42" can only have come from the record, by way of
  // the components that ran during the build and the start of play.
  EXPECT_EQ(mode->bestScoreTxt->text(), "42");
}

}  // namespace
}  // namespace nock::test
