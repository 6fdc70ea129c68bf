#pragma once
#include "localization/Strings.h"

// The French texts.
class StringsFR : public Strings {
public:
    StringsFR();
};
