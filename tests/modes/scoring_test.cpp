// The scoring rules of the story mode, driven by the arrow on the bow reporting hits and failures: ring
// bands, the "+" of a run, the bonus sounds, the sector card, the lamps, the best score and the hit-point
// marker. Each case plays a fresh level 23 (12 arrows, 110 to win), so no case ends the level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "arcade_world.h"
#include "platform/physics/box_collider.h"

namespace nock::test {
namespace {

std::vector<std::string> shotsOf(const std::string& script) {
  std::istringstream in(script);
  std::vector<std::string> out;
  for (std::string s; in >> s;) out.push_back(s);
  return out;
}

bool busy(const Text* t) {
  const Transformer* tw = t ? t->gameObject().getComponent<Transformer>() : nullptr;
  return tw && (tw->isMoving() || tw->isRotating() || tw->isScaling());
}

class Scoring : public ::testing::Test {
 protected:
  void SetUp() override { world.load(23); }

  // Lets the last shot's pop-ups finish, as they do between two shots in play.
  void settle() {
    ControllerArcade& m = world.mode();
    world.runUntil([&] { return !busy(m.pop_t_targetScore) && !busy(m.pop_t_comboScore) && !busy(m.pop_t_arrow); }, 6.0);
    world.runFor(1.1);  // the hit pause is over as well
  }

  ArcadeWorld world;
};

bool lampIs(const Image* lamp, glm::vec4 c) {
  return lamp && glm::all(glm::epsilonEqual(lamp->color, c, 1e-5f));
}
const glm::vec4 kGreen{0.f, 1.f, 0.f, 1.f};

// ---------------------------------------------------------------- ring bands

struct BandCase {
  int ring;
  int band;  // which card entry the ring lights
  bool yellow;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "ring " << c.ring; }

class RingBands : public Scoring, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RingBands, LightOneCardEntryAndOnlyYellowCheers) {
  const BandCase c = GetParam();
  ControllerArcade& m = world.mode();
  ASSERT_EQ(m.sectorSprites.size(), 5u);
  const glm::vec4 unlit = m.targetLamps.at(0)->color;
  world.hit(c.ring);

  for (int b = 0; b < 5; ++b) {
    Image* sprite = m.sectorSprites[static_cast<size_t>(b)];
    EXPECT_FLOAT_EQ(sprite->color.a, b == c.band ? 1.f : 0.5f) << "card entry " << b;
    // Only the struck band's entry pulses.
    const Transformer* pulse = sprite->gameObject().getComponent<Transformer>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->isScaling(), b == c.band) << "card entry " << b;
  }
  static const char* const kNames[5] = {"white", "black", "blue", "red", "yellow"};
  for (int b = 0; b < 5; ++b) EXPECT_EQ(m.Sectors.at(static_cast<size_t>(b)), b == c.band ? "done" : kNames[b]);

  // The bull's-eye sound and then the applause, for yellow hits only.
  std::vector<std::string> sounds;
  for (const Traced& e : world.events)
    if (e.ev == "sound") sounds.push_back(e.primary);
  const std::vector<std::string> cheer{"hitBullsEye", "applausesound"};
  EXPECT_EQ(sounds, c.yellow ? cheer : std::vector<std::string>{});
  // The first target lamp counts yellow hits.
  EXPECT_TRUE(lampIs(m.targetLamps[0], c.yellow ? kGreen : unlit));
  EXPECT_TRUE(lampIs(m.aimLamps.at(0), kGreen));
  EXPECT_EQ(world.textOf(m.scoreTxt), std::to_string(c.ring));
}

INSTANTIATE_TEST_SUITE_P(EveryRing, RingBands,
                         ::testing::Values(BandCase{10, 4, true}, BandCase{9, 4, true}, BandCase{8, 3, false},
                                           BandCase{7, 3, false}, BandCase{6, 2, false}, BandCase{5, 2, false},
                                           BandCase{4, 1, false}, BandCase{3, 1, false}, BandCase{2, 0, false},
                                           BandCase{1, 0, false}, BandCase{0, 0, false}),
                         [](const auto& p) { return "ring" + std::to_string(p.param.ring); });

// ---------------------------------------------------------------- the run's "+" and the combo pop-up

struct PrefixCase {
  const char* name;
  const char* shots;
  // After each shot: the ring pop-up's text (null: a failure leaves it as it was), and whether the combo
  // pop-up set off on this shot.
  std::vector<const char*> texts;
  std::vector<bool> combo;
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class RunPrefix : public Scoring, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(RunPrefix, SecondHitOfARunShowsPlusAndFliesTheCombo) {
  const PrefixCase& c = GetParam();
  ControllerArcade& m = world.mode();
  const std::vector<std::string> shots = shotsOf(c.shots);
  ASSERT_EQ(shots.size(), c.texts.size());
  for (size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE("shot " + std::to_string(i) + " (" + shots[i] + ")");
    const std::string before = world.textOf(m.pop_t_targetScore);
    world.shoot(shots[i]);
    EXPECT_EQ(world.textOf(m.pop_t_targetScore), c.texts[i] ? std::string(c.texts[i]) : before);
    EXPECT_EQ(busy(m.pop_t_comboScore), c.combo[i]);
    if (c.combo[i]) {
      // It starts from nothing and flies (after its delay) towards the score label.
      EXPECT_EQ(m.pop_t_comboScore->transform().localScale(), glm::vec3(0.f));
      EXPECT_TRUE(m.pop_t_comboScore->gameObject().getComponent<Transformer>()->isMoving());
    }
    if (shots[i] != "F") {
      // The ring pop-up turns back upright from upside down while it pulses.
      EXPECT_TRUE(m.pop_t_targetScore->gameObject().getComponent<Transformer>()->isRotating());
      EXPECT_TRUE(m.pop_t_targetScore->gameObject().getComponent<Transformer>()->isScaling());
    }
    settle();
  }
  // Every pop-up rests at scale 0 between pulses; the story mode never writes the combo's text.
  EXPECT_EQ(world.textOf(m.pop_t_comboScore), "");
  EXPECT_LT(glm::length(m.pop_t_targetScore->transform().localScale()), 1e-4f);
  EXPECT_LT(glm::length(m.pop_t_comboScore->transform().localScale()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunPrefix,
    ::testing::Values(PrefixCase{"FirstThenRun", "8 8 10", {"8", "+8", "+10"}, {false, true, true}},
                      PrefixCase{"FailureStartsANewRun", "8 8 F 5 5", {"8", "+8", nullptr, "5", "+5"},
                                 {false, true, false, false, true}},
                      PrefixCase{"MissFirst", "F 0 3", {nullptr, "0", "+3"}, {false, false, true}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- bonus sounds

struct BonusCase {
  const char* name;
  const char* shots;
  std::vector<int> bonusSounds;  // times "bonusOpen" plays on each shot
};

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class BonusSounds : public Scoring, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusSounds, SoundOnceWhenACountReachesItsMark) {
  const BonusCase& c = GetParam();
  const std::vector<std::string> shots = shotsOf(c.shots);
  ASSERT_EQ(shots.size(), c.bonusSounds.size());
  std::vector<int> heard;
  for (const std::string& s : shots) {
    world.events.clear();
    world.shoot(s);
    heard.push_back(static_cast<int>(world.count("sound", "bonusOpen")));
    settle();
  }
  EXPECT_EQ(heard, c.bonusSounds);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, BonusSounds,
    ::testing::Values(
        // Five hits in a row sound the aim bonus on the fifth only; after a failure five more sound it again.
        BonusCase{"AimOnFifthHitOnly", "8 8 8 8 8 8 F 8 8 8 8 8", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        // Three yellow hits in a row; a red one restarts the count but not the aim count.
        BonusCase{"TargetOnThirdYellow", "9 10 9", {0, 0, 1}},
        BonusCase{"RedRestartsTheYellowCount", "10 10 8 10 10 10", {0, 0, 0, 0, 1, 1}},
        BonusCase{"FailureRestartsTheYellowCount", "10 10 F 10 10", {0, 0, 0, 0, 0}},
        // Five bands without repeating one: the card's bonus, with the aim bonus on the same (fifth) hit.
        BonusCase{"FullCardOnFifthHit", "2 4 6 8 10", {0, 0, 0, 0, 2}},
        BonusCase{"FullCardAfterARepeat", "8 8 1 3 5 10", {0, 0, 0, 0, 1, 1}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- the sector card

struct CardCase {
  const char* name;
  const char* shots;
  std::vector<bool> lit;  // card entries white, black, blue, red, yellow
  int arrowsLeft;
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.name; }

class SectorCard : public Scoring, public ::testing::WithParamInterface<CardCase> {};

TEST_P(SectorCard, MarksBandsAndStartsAgainOnARepeat) {
  const CardCase& c = GetParam();
  ControllerArcade& m = world.mode();
  for (const std::string& s : shotsOf(c.shots)) {
    world.shoot(s);
    settle();
  }
  for (size_t b = 0; b < 5; ++b) {
    EXPECT_FLOAT_EQ(m.sectorSprites.at(b)->color.a, c.lit[b] ? 1.f : 0.5f) << "card entry " << b;
    EXPECT_EQ(m.Sectors.at(b) == "done", c.lit[b]) << "card entry " << b;
  }
  EXPECT_EQ(world.textOf(m.arrowsCountTxt), std::to_string(c.arrowsLeft));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, SectorCard,
    ::testing::Values(CardCase{"BlueTwiceLeavesBlue", "5 6", {false, false, true, false, false}, 10},
                      CardCase{"TwoBands", "10 2", {true, false, false, false, true}, 10},
                      CardCase{"FullCardStaysFullAndWinsFive", "1 3 5 7 9", {true, true, true, true, true}, 12},
                      CardCase{"NextHitAfterAFullCardStartsAFreshOne", "1 3 5 7 9 6", {false, false, true, false, false}, 11},
                      CardCase{"FailureClearsTheCard", "1 3 F", {false, false, false, false, false}, 9}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Scoring, FullCardPopsPlusFiveTowardsTheArrowCount) {
  ControllerArcade& m = world.mode();
  for (const char* s : {"1", "3", "5", "7"}) {
    world.shoot(s);
    settle();
  }
  world.shoot("9");
  EXPECT_EQ(world.textOf(m.pop_t_arrow), "+5");
  auto* tween = m.pop_t_arrow->gameObject().getComponent<Transformer>();
  EXPECT_TRUE(tween->isMoving());
  EXPECT_TRUE(tween->isScaling());
  // The count shows the five won and the shot arrow spent: 12 - 5 + 5.
  EXPECT_EQ(world.textOf(m.arrowsCountTxt), "12");
}

TEST_F(Scoring, FailureWritesMinusOneWithoutShowingIt) {
  ControllerArcade& m = world.mode();
  world.shoot("8");
  settle();
  world.shoot("F");
  EXPECT_EQ(world.textOf(m.pop_t_arrow), "-1");
  world.runFor(2.0);
  EXPECT_LT(glm::length(m.pop_t_arrow->transform().localScale()), 1e-4f);
  EXPECT_EQ(world.textOf(m.arrowsCountTxt), "10");
  EXPECT_FALSE(m.hitPointUI->activeSelf());
}

// ---------------------------------------------------------------- lamps

struct LampCase {
  const char* name;
  const char* shots;
  int targetCount, aimCount;  // lamps of each row lit from the first
};

void PrintTo(const LampCase& c, std::ostream* os) { *os << c.name; }

class Lamps : public Scoring, public ::testing::WithParamInterface<LampCase> {};

TEST_P(Lamps, RowsFillFromTheFirstLamp) {
  const LampCase& c = GetParam();
  ControllerArcade& m = world.mode();
  ASSERT_FALSE(m.targetLamps.empty());
  const glm::vec4 unlit = m.targetLamps[0]->color;
  for (const std::string& s : shotsOf(c.shots)) {
    world.shoot(s);
    settle();
  }
  for (size_t i = 0; i < m.targetLamps.size(); ++i)
    EXPECT_TRUE(lampIs(m.targetLamps[i], static_cast<int>(i) < c.targetCount ? kGreen : unlit)) << "target lamp " << i;
  for (size_t i = 0; i < m.aimLamps.size(); ++i)
    EXPECT_TRUE(lampIs(m.aimLamps[i], static_cast<int>(i) < c.aimCount ? kGreen : unlit)) << "aim lamp " << i;
}

INSTANTIATE_TEST_SUITE_P(Rows, Lamps,
                         ::testing::Values(LampCase{"TwoYellow", "10 10", 2, 2},
                                           LampCase{"SevenYellowKeepRowsFull", "10 9 10 9 10 9 10", 7, 7},
                                           LampCase{"RedClearsTheTargetRowOnly", "10 10 8", 0, 3},
                                           LampCase{"FailureClearsBoth", "10 F", 0, 0},
                                           LampCase{"AfterAFailure", "F 9", 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- the best score

struct RecordCase {
  const char* name;
  int storedBest;
  const char* shots;
  std::vector<int> recordSounds;  // times "newRecord" plays on each shot
  std::vector<int> saves;         // data file saves on each shot
  int bestAfter;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class BestScore : public ::testing::TestWithParam<RecordCase> {};

TEST_P(BestScore, SavedOnEveryRiseSoundedOncePerGame) {
  const RecordCase& c = GetParam();
  ArcadeWorld world;
  world.load(23, true, c.storedBest);
  ControllerArcade& m = world.mode();
  const std::string bestShownBefore = world.textOf(m.bestScoreTxt);
  const std::vector<std::string> shots = shotsOf(c.shots);
  std::vector<int> sounds, saves;
  for (const std::string& s : shots) {
    world.events.clear();
    world.shoot(s);
    sounds.push_back(static_cast<int>(world.count("sound", "newRecord")));
    saves.push_back(static_cast<int>(world.count("save")));
    world.runFor(1.2);
  }
  EXPECT_EQ(sounds, c.recordSounds);
  EXPECT_EQ(saves, c.saves);
  EXPECT_EQ(IO::data->bs_arcade, c.bestAfter);
  EXPECT_EQ(world.textOf(m.bestScoreTxt), c.bestAfter > c.storedBest ? std::to_string(c.bestAfter) : bestShownBefore);

  // What was saved is what the next game finds.
  IO::data->Load();
  EXPECT_EQ(IO::data->bs_arcade, c.bestAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Records, BestScore,
    ::testing::Values(RecordCase{"FirstEverBestIsSavedSilently", 0, "10 10", {0, 0}, {1, 1}, 20},
                      RecordCase{"BeatingAStoredBestSoundsOnce", 40, "10 10 10 10 10 10", {0, 0, 0, 0, 1, 0},
                                 {0, 0, 0, 0, 1, 1}, 60},
                      RecordCase{"ReachingTheBestIsNotBeatingIt", 20, "10 10 F", {0, 0, 0}, {0, 0, 0}, 20},
                      RecordCase{"BelowTheBestNothing", 100, "10 10", {0, 0}, {0, 0}, 100}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- the hit-point marker

struct MarkerCase {
  const char* name;
  glm::vec3 local;  // where the hit mark went in, in the target face's frame
  glm::vec2 anchored;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class HitPointMarker : public Scoring, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(HitPointMarker, ShowsWhereTheArrowWentIn) {
  const MarkerCase& c = GetParam();
  ControllerArcade& m = world.mode();
  ASSERT_NE(m.target, nullptr);
  ASSERT_TRUE(m.target->activeInHierarchy());
  GameObject& arrow = *world.parts.shooter->currentArrow;
  Transform& mark = arrow.child(0).child(0).child(0).transform();
  Transform* markParent = mark.parent();
  mark.setPosition(m.target->transform().transformPoint(c.local));
  const glm::vec3 markWorld = mark.position();

  world.hit(7);
  ASSERT_TRUE(m.hitPointUI->activeInHierarchy());
  const glm::vec2 p = m.hitPointUI->rectTransform()->anchoredPosition;
  EXPECT_NEAR(p.x, c.anchored.x, 1e-3f);
  EXPECT_NEAR(p.y, c.anchored.y, 1e-3f);
  EXPECT_TRUE(m.hitPointUI->getComponent<Transformer>()->isScaling());
  // The mark is back on the arrow head where it was.
  EXPECT_EQ(mark.parent(), markParent);
  EXPECT_NEAR(glm::distance(mark.position(), markWorld), 0.f, 1e-4f);

  settle();
  world.fail();
  EXPECT_FALSE(m.hitPointUI->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Points, HitPointMarker,
                         ::testing::Values(MarkerCase{"Centre", {0.f, 0.f, 0.f}, {0.f, 0.f}},
                                           MarkerCase{"UpAndLeft", {0.2f, 0.f, -0.1f}, {-5.f, 10.f}},
                                           MarkerCase{"DownAndRight", {-0.3f, 0.02f, 0.4f}, {20.f, -15.f}}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- where the pop-ups fly

glm::vec2 anchoredOf(const Text* t) { return t->gameObject().rectTransform()->anchoredPosition; }

void expectNear(glm::vec2 got, glm::vec2 want, const char* what) {
  EXPECT_LT(glm::distance(got, want), 0.5f) << what << ": got (" << got.x << ", " << got.y << "), want (" << want.x
                                            << ", " << want.y << ")";
}

TEST_F(Scoring, PopUpsStartOverTheArrowHeadAndFlyToTheirLabels) {
  ControllerArcade& m = world.mode();
  GameController& g = world.game();
  auto headNow = [&] { return world.parts.shooter->currentArrow->child(0).child(0).transform().position(); };

  // The first hit of a run: only the ring score, above the head.
  glm::vec3 head = headNow();
  world.shoot("1");
  expectNear(anchoredOf(m.pop_t_targetScore), g.WorldToCanvasPosition(head + glm::vec3(0, 1.5f, 0)), "ring score");
  settle();

  // A later hit: the combo starts below the head and ends on the score label.
  head = headNow();
  world.shoot("3");
  const glm::vec2 scoreLabel = g.WorldToCanvasPosition(m.scoreTxt->transform().position());
  const glm::vec2 comboStart = g.WorldToCanvasPosition(head - glm::vec3(0, 2, 0));
  expectNear(anchoredOf(m.pop_t_comboScore), comboStart, "combo start");
  ASSERT_GT(glm::distance(comboStart, scoreLabel), 10.f);
  settle();
  expectNear(anchoredOf(m.pop_t_comboScore), scoreLabel, "combo end");

  world.shoot("5");
  settle();
  world.shoot("7");
  settle();
  // The full card: +5 starts right of the head and ends on the arrow count.
  head = headNow();
  world.shoot("9");
  const glm::vec2 countLabel = g.WorldToCanvasPosition(m.arrowsCountTxt->transform().position());
  const glm::vec2 arrowsStart = g.WorldToCanvasPosition(head + glm::vec3(0.5f, 0, 0));
  expectNear(anchoredOf(m.pop_t_arrow), arrowsStart, "+5 start");
  ASSERT_GT(glm::distance(arrowsStart, countLabel), 10.f);
  settle();
  expectNear(anchoredOf(m.pop_t_arrow), countLabel, "+5 end");

  // A failure writes -1 just above the head, and it stays there.
  head = headNow();
  world.shoot("F");
  const glm::vec2 minusOne = g.WorldToCanvasPosition(head + glm::vec3(0, 0.5f, 0));
  expectNear(anchoredOf(m.pop_t_arrow), minusOne, "-1");
  settle();
  expectNear(anchoredOf(m.pop_t_arrow), minusOne, "-1 later");
}

// ---------------------------------------------------------------- who hears the arrows

TEST_F(Scoring, HitPauseBlocksTheNextDrawForOneSecond) {
  world.shoot("8");
  EXPECT_FALSE(world.game().isPlaying);
  const double paused = world.runUntil([&] { return world.game().isPlaying; }, 3.0);
  EXPECT_NEAR(paused, 1.0, kFrameSlack);
  // A failure makes no pause.
  world.shoot("F");
  EXPECT_TRUE(world.game().isPlaying);
}

TEST_F(Scoring, DebugButtonsSoundTheBonusesAndToggleTheTargetPicture) {
  ControllerArcade& m = world.mode();
  Shooter& shooter = *world.parts.shooter;
  shooter.isAimExtended = true;
  m.call("D_SwitchAimBonus");
  EXPECT_EQ(world.count("sound", "bonusOpen"), 1u);
  // No bonus is ever granted, so the dotted trajectory stays off.
  EXPECT_FALSE(shooter.isAimExtended);
  m.call("D_SwitchTargetBonus");
  EXPECT_EQ(world.count("sound", "bonusOpen"), 2u);

  GameObject* picture = m.hitPointUI->parentObject();
  ASSERT_NE(picture, nullptr);
  world.game().StartPlay();
  world.shoot("6");  // the marker shows
  ASSERT_TRUE(m.hitPointUI->activeInHierarchy());
  m.call("D_SwitchTargetUI");
  EXPECT_FALSE(picture->activeSelf());
  m.call("D_SwitchTargetUI");
  EXPECT_TRUE(picture->activeSelf());
}

TEST_F(Scoring, DisabledModeHearsNoArrows) {
  ControllerArcade& m = world.mode();
  m.setEnabled(false);
  world.shoot("10");
  EXPECT_EQ(world.textOf(m.scoreTxt), "0");
  EXPECT_EQ(m.currentScore(), 0);
  m.setEnabled(true);
  world.parts.shooter->SpawnArrow(m.spawnCollider->transform().position(), 1.f);
  world.shoot("10");
  EXPECT_EQ(world.textOf(m.scoreTxt), "10");
}

}  // namespace
}  // namespace nock::test
