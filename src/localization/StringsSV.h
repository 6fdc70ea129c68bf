#pragma once
#include "localization/Strings.h"

// The Swedish texts.
class StringsSV : public Strings {
public:
    StringsSV();
};
