#pragma once
#include <functional>
#include <string>
#include <vector>

// The one place every screen change goes through: a white fade of 0.2 s out
// and 0.2 s in, in real time, with a history of the last two fade targets.
// One lives in the app's context.
class ScreenManager {
public:
    // The manager of the app's context; std::logic_error when there is none.
    [[nodiscard]] static ScreenManager& Instance();

    // A request made while a fade runs is dropped whole, history untouched.
    void FadeTo(const std::string& sceneName, std::function<void()> onStartLoading = {},
                std::function<void()> onFinishFading = {});
    void FadeToPrevious(std::function<void()> onStartLoading = {}, std::function<void()> onFinishFading = {});
    // The older history entry (or the only one); std::out_of_range when empty.
    [[nodiscard]] const std::string& PreviousScene() const;
    // The newest history entry; std::out_of_range when empty.
    [[nodiscard]] const std::string& CurrentScene() const;

    std::vector<std::string> previousScenes;

    static constexpr float FADE_SPEED = 5.f;
};
