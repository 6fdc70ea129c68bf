#include "engine/Audio.h"

namespace eng {
void AudioSystem::Update(const Clock&) {}
}  // namespace eng
