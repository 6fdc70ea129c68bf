#pragma once
#include "localization/Strings.h"

// The German texts.
class StringsDE : public Strings {
public:
    StringsDE();
};
