#pragma once
#include "localization/Strings.h"

// The Chinese texts.
class StringsZH : public Strings {
public:
    StringsZH();
};
