#pragma once
#include "localization/Strings.h"

// The Portuguese texts.
class StringsPT : public Strings {
public:
    StringsPT();
};
