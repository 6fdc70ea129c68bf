#pragma once

namespace eng {

class Engine;
class Input;

// Routes pointer input to interface buttons. (Being filled in.)
class UiSystem {
public:
    void ProcessInput(Engine& engine, const Input& input);
};

}  // namespace eng
