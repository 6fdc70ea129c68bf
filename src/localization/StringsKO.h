#pragma once
#include "localization/Strings.h"

// The Korean texts.
class StringsKO : public Strings {
public:
    StringsKO();
};
