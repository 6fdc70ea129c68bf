/*
 * Gives every canvas, copies included, its own rising serial for breaking sorting ties.
 */
#include "engine/render/Canvas.h"

namespace eng {
namespace {
std::uint64_t gNextSerial = 1;
}

Canvas::Canvas() : serial_(gNextSerial++) {}

Canvas::Canvas(const Canvas& other)
    : Behaviour<Canvas>(other), sortingOrder(other.sortingOrder), serial_(gNextSerial++) {}

}  // namespace eng
