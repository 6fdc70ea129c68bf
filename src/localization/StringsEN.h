#pragma once
#include "localization/Strings.h"

// The English texts.
class StringsEN : public Strings {
public:
    StringsEN();
};
