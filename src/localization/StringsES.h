#pragma once
#include "localization/Strings.h"

// The Spanish texts.
class StringsES : public Strings {
public:
    StringsES();
};
