#pragma once
// What ends every arrow that misses: the ground, which stops it, and dead zones around the play area,
// which fail it at once.
namespace nock {

class GameObject;

// A trigger slab under the whole range, tagged "ground".
GameObject& buildGroundTrigger();
// Trigger walls tagged "deadZone" far behind the targets, behind the shooter, to both sides and above.
GameObject& buildDeadZones();

}  // namespace nock
