#pragma once
#include "localization/Strings.h"

// The Turkish texts.
class StringsTR : public Strings {
public:
    StringsTR();
};
