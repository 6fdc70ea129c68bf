#pragma once
#include "localization/Strings.h"

// The Dutch texts.
class StringsNL : public Strings {
public:
    StringsNL();
};
