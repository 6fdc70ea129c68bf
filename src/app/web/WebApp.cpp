#include "app/web/WebApp.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "app/Script.h"
#include "app/ServicesSetup.h"
#include "app/StateDump.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/backend/web/WebPage.h"
#include "engine/backend/web/StbFontRasterizer.h"
#include "engine/backend/web/WebAudioDevice.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontFace.h"
#include "engine/render/Label.h"
#include "engine/render/Utf8.h"
#include "localization/DeviceLanguage.h"
#include "scenes/Scenes.h"
#include "services/ServicesBehaviour.h"
#include "ui/AppContext.h"
#include "ui/GameScreens.h"

namespace app {
namespace {

constexpr int kFps = 60;
// Work times of the last frames, for the page's figures (vb.stats()).
constexpr std::size_t kFrameSamples = 4096;

class WebApp {
public:
    WebApp() {
        eng::FontRasterizer::Install(eng::MakeStbFontRasterizer());
        eng::FontFace::SetLocator([this](std::string_view pattern, std::string_view coverage) {
            return platform_.FindFont(pattern, coverage);
        });
        eng::Platform::SetDevelopmentBuild(BuildSettings::DEVELOPMENT_BUILD);
        eng::Platform::SetDataDir(platform_.DefaultDataDir());
        eng::Platform::SetDeviceLocale(ChooseDeviceLocale(platform_.UserLanguages()));
        eng::Platform::SetUrlOpener([this](const std::string& url) { platform_.OpenUrl(url); });
        const std::string seed = eng::PageParameter("seed");
        std::uint64_t value = 0;
        if (!seed.empty() && std::from_chars(seed.data(), seed.data() + seed.size(), value).ec == std::errc())
            eng::Random::Seed(value);
        else
            eng::Random::SeedFromClock();
        fixedStep_ = eng::PageParameter("fixedStep") == "1";
        std::string services = eng::PageParameter("services");
        if (services.empty()) services = "online";
        if (!svc::ParseServicesBehaviour(services)) {
            eng::Log::Warning("?services=" + services + " is not understood; the services are online");
            services = "online";
        }
        if (!platform_.StorageAvailable())
            eng::Log::Warning("This browser keeps nothing for this page: the game plays from memory, and progress "
                              "ends with the tab");

        context_ = std::make_unique<AppContext>(engine_, eng::Platform::DataDir());
        // The page's frame never blocks on the store's thread.
        InstallServices(*context_, services, eng::Platform::DataDir(), false);
        SetServiceScreens(&screens_);
        engine_.audio().SetDevice(std::make_unique<eng::WebAudioDevice>());
        scenes::RegisterScenes(engine_);
        if (char* text = vb_page_script()) {
            if (const eng::Status read = script_.AddText(text, 0.0); !read) Report(read.error());
            std::free(text);
        }
        engine_.LoadSceneNow(scenes::kStartupScene);
        samples_.reserve(kFrameSamples);
    }

    void Frame() {
        const double now = platform_.NowSeconds();
        float dt = 1.f / kFps;
        if (!fixedStep_) dt = last_ < 0 ? 1.f / kFps : static_cast<float>(std::min(0.1, now - last_));
        last_ = now;
        const double frameTime = fixedStep_ ? static_cast<double>(frames_ + 1) / kFps : engine_.clock().realTime + dt;

        events_.clear();
        backend_.PollEvents(events_);
        appEvents_.clear();
        platform_.PollAppEvents(appEvents_);
        for (eng::AppEvent e : appEvents_) {
            // Hidden, frozen or closing is focus loss: the round pauses and the save is flushed.
            eng::InputEvent ev;
            ev.type = e == eng::AppEvent::EnteredForeground ? eng::InputEvent::Type::FocusGained
                                                             : eng::InputEvent::Type::FocusLost;
            events_.push_back(ev);
        }
        if (const eng::Status read = script_.FillUntil(frameTime); !read) Report(read.error());
        if (const eng::Status input = script_.CollectInput(engine_, frameTime, events_); !input) Report(input.error());
        const double workStart = platform_.NowSeconds();
        engine_.Step(dt, events_);
        ++frames_;
        bool quit = false;
        if (const eng::Status output = script_.RunOutputs(engine_, backend_, frameTime, quit); !output)
            Report(output.error());
        backend_.Present(engine_);
        const double work = (platform_.NowSeconds() - workStart) * 1000.0;
        if (samples_.size() < kFrameSamples) samples_.push_back(work);
        else samples_[frames_ % kFrameSamples] = work;
        if (backend_.Changed()) ++changedFrames_;
        if (!appEvents_.empty()) eng::WebPlatform::FlushStorage();
    }

    std::string Dump() { return BuildStateDump(engine_).dump(); }

    std::string Run(const std::string& text) {
        const eng::Status added = script_.AddText(text, engine_.clock().realTime);
        return added ? std::string() : added.error();
    }

    // The letters of the active labels that their face does not draw (an
    // empty box on screen), as a JSON list of "name: letter".
    std::string MissingGlyphs() {
        std::vector<eng::Label*> labels;
        engine_.FindComponents(labels);
        nlohmann::json missing = nlohmann::json::array();
        for (eng::Label* label : labels) {
            if (!label->node().ActiveInHierarchy()) continue;
            eng::FontFace& face = label->font ? *label->font : eng::FontFace::Default();
            bool inTag = false;
            for (std::size_t i = 0; i < label->text.size();) {
                const char32_t cp = eng::NextCodePoint(label->text, i);
                // Rich-text tags are not drawn.
                if (cp == U'<') inTag = true;
                if (!inTag && cp > U' ' && !face.HasGlyph(cp))
                    missing.push_back(label->node().Name() + ": U+" + std::to_string(static_cast<std::uint32_t>(cp)));
                if (cp == U'>') inTag = false;
            }
        }
        return missing.dump();
    }

    std::string Stats() {
        std::vector<double> sorted = samples_;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&sorted](double q) {
            return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
        };
        char out[256];
        std::snprintf(out, sizeof out,
                      "{\"frames\":%lld,\"samples\":%zu,\"median\":%.4f,\"p99\":%.4f,\"max\":%.4f,"
                      "\"changedFrames\":%lld,\"width\":%d,\"height\":%d}",
                      frames_, sorted.size(), at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back(), changedFrames_,
                      backend_.PixelWidth(), backend_.PixelHeight());
        return out;
    }

    void ResetStats() { samples_.clear(); }

private:
    void Report(const std::string& message) {
        lastError_ = message;
        eng::Log::Warning("script: " + message);
    }

    eng::WebPlatform platform_;
    eng::WebBackend backend_;
    GameScreens screens_;
    eng::Engine engine_;
    std::unique_ptr<AppContext> context_;
    ScriptRunner script_;
    bool fixedStep_ = false;
    double last_ = -1.0;
    long long frames_ = 0;
    long long changedFrames_ = 0;
    std::vector<eng::InputEvent> events_;
    std::vector<eng::AppEvent> appEvents_;
    std::vector<double> samples_;
    std::string lastError_;
};

// The page's one app: it lives until the page closes (the browser ends the
// program without running destructors).
WebApp* theApp = nullptr;
std::string answer;

void OneFrame() { theApp->Frame(); }

}  // namespace

void StartWebApp() {
    eng::UseOneHeap();
    theApp = new WebApp();
    emscripten_set_main_loop(OneFrame, 0, false);
}

}  // namespace app

// The page's test hook (window.vb) and its life events.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* vb_dump() {
    app::answer = app::theApp ? app::theApp->Dump() : "null";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vb_run(const char* text) {
    app::answer = app::theApp ? app::theApp->Run(text) : "the game has not started";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vb_stats() {
    app::answer = app::theApp ? app::theApp->Stats() : "null";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vb_missing_glyphs() {
    app::answer = app::theApp ? app::theApp->MissingGlyphs() : "[]";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void vb_reset_stats() {
    if (app::theApp) app::theApp->ResetStats();
}
// Runs frames now, outside the animation frame: the page was hidden (the
// browser stops animation frames then, and the pause must still happen), or
// a test steps the fixed clock.
EMSCRIPTEN_KEEPALIVE void vb_frames(int count) {
    for (int i = 0; i < count && app::theApp; ++i) app::theApp->Frame();
}
}
