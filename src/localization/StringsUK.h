#pragma once
#include "localization/Strings.h"

// The Ukrainian texts.
class StringsUK : public Strings {
public:
    StringsUK();
};
