#pragma once
#include <stdexcept>

// Raised by a machine for an id that was never registered or a transition its
// table does not allow. Nothing catches it: it marks a broken state table or a
// wrong id in code, never a condition of play.
class FSMError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
