#pragma once
#include "localization/Strings.h"

// The Polish texts.
class StringsPL : public Strings {
public:
    StringsPL();
};
