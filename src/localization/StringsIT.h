#pragma once
#include "localization/Strings.h"

// The Italian texts.
class StringsIT : public Strings {
public:
    StringsIT();
};
