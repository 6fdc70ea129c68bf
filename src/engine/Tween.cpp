/*
 * Defines the TweenSystem methods with empty bodies; calling them changes nothing.
 */
#include "engine/Tween.h"

namespace eng {
void TweenSystem::Update(const Clock&) {}
void TweenSystem::KillTarget(NodeId) {}
void TweenSystem::KillAll() {}
}  // namespace eng
