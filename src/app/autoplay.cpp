/*
 * Turns a script line into a shot by working the pointer and letting the game's own input do the
 * rest. The command checks the ring and creates a task, which is advanced repeatedly until it
 * reports that it has ended. The task presses, plans the drag that should bring the arrow to the
 * ring, releases, and then waits for a trace event to tell the arrow's fate. Planning runs
 * backwards, from a point on the target to a flight, and from the flight to a pointer position.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/script.h"
#include "app/shot_planner.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "flow/GameController.h"
#include "flow/IO.h"
#include "platform/physics/disc_collider.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "shooting/Arrow.h"
#include "shooting/Shooter.h"

namespace nock {

namespace {

constexpr int kScoreRingLayer = 8;
constexpr double kReadyTimeout = 60.0;   // seconds of real time waiting for an arrow on the bow
constexpr double kLandTimeout = 20.0;    // seconds waiting for the arrow's fate
// Places on the screen to start a drag from, tried in turn when a press lands on a widget.
constexpr glm::vec2 kTpvStarts[] = {{0.3f, 0.55f}, {0.25f, 0.45f}, {0.4f, 0.62f}, {0.2f, 0.6f}, {0.35f, 0.4f}};
// Must stay as long as the list above, because start() and the attempt limit use that list's size
// for both views.
constexpr glm::vec2 kFpvStarts[] = {{0.5f, 0.5f}, {0.45f, 0.4f}, {0.55f, 0.6f}, {0.4f, 0.55f}, {0.6f, 0.45f}};

struct Ring {
  int score;
  float radius;
  float frontX;  // world x of the disc's face towards the shooter
};

// The rings of the shown target, from the score rings under its face.
std::vector<Ring> ringsOf(GameObject& face) {
  std::vector<DiscCollider*> discs;
  face.getComponentsInChildren<DiscCollider>(discs);
  std::vector<Ring> rings;
  for (DiscCollider* d : discs) {
    GameObject& o = d->gameObject();
    int score = 0;
    const std::string& n = o.name();
    // A disc counts only if its name begins with a number, which is its score: "10" gives 10, and
    // a name without leading digits is skipped.
    if (o.layer() != kScoreRingLayer || std::from_chars(n.data(), n.data() + n.size(), score).ec != std::errc()) continue;
    const float scale = std::abs(o.transform().lossyScale().x);
    // The face lies half the scaled thickness from the centre along +x: centre 5, thickness 0.2
    // and scale 2 give 5.2.
    rings.push_back({score, d->radius * scale, o.transform().position().x + 0.5f * d->thickness * scale});
  }
  std::sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) { return a.score < b.score; });
  return rings;
}

// Moves from Wait to Pressed, Drawing and Flying, and falls back to Wait with the next starting
// place when a press or draw is lost. advance returns true when the task is over, and a text in
// error then means it failed.
class AimTask : public ScriptTask {
 public:
  AimTask(Engine& engine, ScriptHost& host, int ring) : engine_(engine), host_(host), ring_(ring) {}
  ~AimTask() override {
    // The listener captures this task, so it must be gone before the task is.
    if (listener_) engine_.trace().removeListener(listener_);
  }

  bool advance(std::string& error) override {
    // The time runs on through lost presses and is set to zero only at release, so the ready
    // timeout covers all attempts together.
    waited_ += host_.frameSeconds();
    switch (phase_) {
      case Phase::Wait: return waitForArrow(error);
      case Phase::Pressed: return checkPress(error);
      case Phase::Drawing: return draw(error);
      case Phase::Flying:
        if (landed_) return true;
        if (waited_ > kLandTimeout) {
          error = "the arrow never landed";
          return true;
        }
        return false;
    }
    return true;
  }

 private:
  enum class Phase { Wait, Pressed, Drawing, Flying };

  // Looked up afresh on each call, and null while there is no controller, so callers check it.
  Shooter* shooter() const { return GameController::data ? GameController::data->shooter : nullptr; }
  bool fpv() const { return GameController::data && GameController::data->fpvMode; }

  bool ready() const {
    GameController* gc = GameController::data.get();
    Shooter* s = shooter();
    if (!gc || !gc->isPlaying || !s || !s->currentArrow || s->isArrowShooted || s->isPressed) return false;
    const Arrow* a = s->currentArrow->getComponent<Arrow>();
    return a && !a->thrown && s->arrowRigidbody && Camera::main();
  }

  glm::vec2 toPixels(glm::vec2 viewport) const {
    const glm::vec3 p = Camera::main()->viewportToScreenPoint({viewport.x, viewport.y, 0.f});
    return {p.x, p.y};
  }

  glm::vec2 start() const {
    const auto& list = fpv() ? kFpvStarts : kTpvStarts;
    return list[static_cast<size_t>(attempt_) % std::size(kTpvStarts)];
  }

  bool waitForArrow(std::string& error) {
    if (!ready()) {
      if (waited_ > kReadyTimeout) {
        error = "no arrow ready to shoot";
        return true;
      }
      return false;
    }
    // Lost presses and cancelled draws both count as attempts; after five the task gives up.
    if (attempt_ >= static_cast<int>(std::size(kTpvStarts))) {
      error = "every place to press is covered by the interface";
      return true;
    }
    host_.pointerMove(toPixels(start()));
    host_.pointerDown(toPixels(start()));
    // The press is judged on the next call, which gives the game time to react to it.
    phase_ = Phase::Pressed;
    return false;
  }

  bool checkPress(std::string& error) {
    Shooter* s = shooter();
    if (!s || !s->isPressed) {
      // The press landed on a widget, or play stopped: let go and try elsewhere.
      host_.pointerUp();
      ++attempt_;
      phase_ = Phase::Wait;
      return false;
    }
    phase_ = Phase::Drawing;
    frames_ = 0;
    return draw(error);
  }

  bool draw(std::string& error) {
    Shooter* s = shooter();
    if (!s || !s->isPressed || s->isArrowShooted) {
      // The draw was cancelled (the pointer reached the margin): start over.
      host_.pointerUp();
      ++attempt_;
      phase_ = Phase::Wait;
      return false;
    }
    // Planned anew on each call, because the arrow and bow the plan reads can move during the
    // draw. start() stays the same, since the attempt number doesn't change here.
    std::optional<glm::vec2> cur = fpv() ? planFirstPerson(*s) : planThirdPerson(*s);
    if (!cur) {
      error = "ring " + std::to_string(ring_) + " can't be reached from here";
      return true;
    }
    host_.pointerMove(toPixels(*cur));
    ++frames_;
    // Third person: a few frames for the bow's pull-back to settle. First person: hold to full power.
    const bool steady = frames_ >= 6 && (!fpv() || s->power >= Shooter::maxPowerX);
    if (!steady) return false;
    // Added before the release so that a quick landing isn't missed, and no earlier, so that
    // events from before this shot don't count.
    listener_ = engine_.trace().addListener([this](std::string_view ev, std::string_view, std::string_view) {
      if (ev == "hit" || ev == "fail") landed_ = true;
    });
    host_.pointerUp();
    phase_ = Phase::Flying;
    waited_ = 0;
    return false;
  }

  // Where on the face, in world space, the head should go in.
  bool aimPoint(glm::vec3& point, float& planeX) const {
    GameObject* face = GameObject::find("target");
    if (!face) return false;
    const std::vector<Ring> rings = ringsOf(*face);
    const glm::vec3 centre = face->transform().position();
    const glm::vec3 up = face->transform().rotation() * glm::vec3(1, 0, 0);
    // The miss is aimed at y = -3 whatever the height of the centre: from 1.5 it goes down by 4.5.
    if (ring_ == 0 || rings.empty()) {
      // A deliberate miss: well below the face, so the ground takes it first.
      point = centre - glm::vec3(0, centre.y + 3.f, 0);
      planeX = centre.x;
      return true;
    }
    auto find = [&](int score) -> const Ring* {
      for (const Ring& r : rings)
        if (r.score == score) return &r;
      return nullptr;
    };
    const Ring* r = find(ring_);
    if (!r) return false;
    const Ring* inner = find(ring_ + 1);
    // Aims midway between this ring's edge and the next one's: radii 0.4 and 0.3 give 0.35. Where
    // no higher score exists, the aim is the centre.
    const float radius = inner ? 0.5f * (r->radius + inner->radius) : 0.f;
    point = centre + up * radius;
    planeX = r->frontX;
    return true;
  }

  // The arrow's first grandchild marks the head. Without one the offset is zero and the arrow's
  // own position stands in.
  glm::vec3 headOffset(const Shooter& s) const {
    GameObject& arrow = *s.currentArrow;
    if (arrow.childCount() == 0 || arrow.child(0).childCount() == 0) return glm::vec3(0.f);
    return arrow.child(0).child(0).transform().position() - arrow.transform().position();
  }

  std::optional<glm::vec2> planThirdPerson(const Shooter& s) const {
    glm::vec3 point;
    float planeX = 0;
    if (!aimPoint(point, planeX)) return std::nullopt;
    const float m = s.arrowRigidbody->mass;
    const Flight f{s.currentArrow->transform().position() + headOffset(s), Physics::gravity()};
    const float sens = IO::data ? IO::data->sensivity : 1.f;
    // Tries horizontal impulses from the weakest up and takes the first whose vertical partner
    // reaches the point within both the power limit and the screen. Dividing an impulse by the
    // mass gives a speed.
    for (float jx = -30.f; jx >= -44.f; jx -= 1.f) {
      auto vy = solveVertical(f, {jx / m, 0.f, 0.f}, planeX, point.y, -30.f / m, 30.f / m);
      if (!vy) continue;
      const float jy = *vy * m;
      if (std::sqrt(jx * jx + jy * jy) > Shooter::maxPowerX - 0.5f) continue;
      // The drag that gives this impulse: v = (-100 s dx, -60 s dy).
      const glm::vec2 cur = start() + glm::vec2(-jx / (100.f * sens), -jy / (60.f * sens));
      if (cur.x <= 0.03f || cur.x >= 0.97f || cur.y <= 0.03f || cur.y >= 0.97f) continue;
      return cur;
    }
    return std::nullopt;
  }

  // Computes where the arrow would land for any pair of bow angles without turning the real bow,
  // then searches for the pair that lands on the point.
  std::optional<glm::vec2> planFirstPerson(const Shooter& s) const {
    glm::vec3 point;
    float planeX = 0;
    if (!aimPoint(point, planeX) || !s.Bow) return std::nullopt;
    const GameObject& arrow = *s.currentArrow;
    const Transform& bow = s.Bow->transform();
    const glm::vec3 head = arrow.childCount() && arrow.child(0).childCount()
                               ? arrow.transform().inverseTransformPoint(arrow.child(0).child(0).transform().position())
                               : glm::vec3(0.f);
    // The arrow's placement on the bow at full power, and its push along the shooter's forward in its own frame.
    const glm::vec3 local = s.startPos - s.transform().right() * 1.5f;
    const glm::mat4 arrowLocal = glm::translate(glm::mat4(1.f), local) * glm::mat4_cast(arrow.transform().localRotation()) *
                                 glm::scale(glm::mat4(1.f), arrow.transform().localScale());
    const glm::vec3 push = s.transform().forward() * Shooter::maxPowerX / s.arrowRigidbody->mass;
    auto landing = [&](float aY, float aZ) -> std::optional<glm::vec3> {
      const glm::mat4 bowM = glm::translate(glm::mat4(1.f), bow.position()) *
                             glm::mat4_cast(quatFromEuler({0.f, aY - 180.f, aZ})) * glm::scale(glm::mat4(1.f), bow.localScale());
      const glm::mat4 arrowM = bowM * arrowLocal;
      // Dividing by the length of the first column takes the scale out again, so a uniformly
      // scaled bow turns the push without strengthening it.
      const glm::vec3 velocity = glm::mat3(arrowM) * push / glm::length(glm::mat3(arrowM)[0]);
      const Flight f{glm::vec3(arrowM * glm::vec4(head, 1.f)), Physics::gravity()};
      return crossing(f, velocity, planeX);
    };
    // Newton's method on the two bow angles, by finite differences.
    float aY = 0, aZ = 0;
    for (int i = 0; i < 12; ++i) {
      auto c = landing(aY, aZ);
      auto cy = landing(aY + 0.01f, aZ);
      auto cz = landing(aY, aZ + 0.01f);
      // Without all three crossings there is no slope to step along.
      if (!c || !cy || !cz) return std::nullopt;
      const float ez = point.z - c->z, ey = point.y - c->y;
      const float dzdY = (cy->z - c->z) / 0.01f, dydY = (cy->y - c->y) / 0.01f;
      const float dzdZ = (cz->z - c->z) / 0.01f, dydZ = (cz->y - c->y) / 0.01f;
      const float det = dzdY * dydZ - dzdZ * dydY;
      // Near zero, both angles shift the landing point along the same line, so no single step is
      // defined.
      if (std::abs(det) < 1e-9f) return std::nullopt;
      // Solves the two linear equations by Cramer's rule. With dzdY = 0.2, dydZ = 0.1, the cross
      // terms 0, ez = 1 and ey = 0.5, det is 0.02 and both angles grow by 5.
      aY += (ez * dydZ - ey * dzdZ) / det;
      aZ += (dzdY * ey - dydY * ez) / det;
    }
    // angle_Z = -50 (start.y - cur.y), angle_Y = -50 (start.x - cur.x).
    const glm::vec2 cur = start() + glm::vec2(aY / 50.f, aZ / 50.f);
    if (cur.x <= 0.03f || cur.x >= 0.97f || cur.y <= 0.03f || cur.y >= 0.97f) return std::nullopt;
    return cur;
  }

  Engine& engine_;
  ScriptHost& host_;
  int ring_;
  Phase phase_ = Phase::Wait;
  int attempt_ = 0;
  int frames_ = 0;
  double waited_ = 0;
  // Zero means none was added, which the destructor relies on.
  int listener_ = 0;
  bool landed_ = false;
};

}  // namespace

// The command keeps references to the engine and host, so both must outlive its use by the runner.
void addAutoplayCommands(ScriptRunner& runner, Engine& engine, ScriptHost& host) {
  runner.addCommand("aim", [&engine, &host](const ScriptLine& line, std::string& error) -> std::unique_ptr<ScriptTask> {
    // A failed parse leaves the -1 in place, so a wrong argument count, a word and a number out of
    // range all end in the same error.
    int ring = -1;
    if (line.args.size() == 1) {
      const std::string& a = line.args[0];
      std::from_chars(a.data(), a.data() + a.size(), ring);
    }
    if (ring < 0 || ring > 10) {
      error = "aim takes a ring from 1 to 10, or 0 for a miss";
      return nullptr;
    }
    return std::make_unique<AimTask>(engine, host, ring);
  });
}

}  // namespace nock
