#pragma once
#include "engine/Clock.h"

namespace eng {

// The mixer and the sources' device. (Being filled in.)
class AudioSystem {
public:
    void Update(const Clock& clock);
};

}  // namespace eng
