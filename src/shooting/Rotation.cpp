/*
 * Adds a fixed turn of 2 about local Y per update.
 */
#include "shooting/Rotation.h"

#include "engine/transform.h"

namespace nock {

void Rotation::update() { transform().rotateLocal({0.f, 2.f, 0.f}); }

}  // namespace nock
