/*
 * ProcessInput takes the engine and input and changes neither.
 */
#include "engine/UiSystem.h"

namespace eng {
void UiSystem::ProcessInput(Engine&, const Input&) {}
}  // namespace eng
