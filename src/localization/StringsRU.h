#pragma once
#include "localization/Strings.h"

// The Russian texts.
class StringsRU : public Strings {
public:
    StringsRU();
};
