#pragma once
#include "localization/Strings.h"

// The Japanese texts.
class StringsJA : public Strings {
public:
    StringsJA();
};
