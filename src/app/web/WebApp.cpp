#include "app/web/WebApp.h"

#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/StateDump.h"
#include "app/web/WebParts.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/backend/web/WebPage.h"
#include "engine/backend/web/WebPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/Label.h"
#include "engine/render/Utf8.h"
#include "services/ServicesBehaviour.h"

namespace app {
namespace {

constexpr int kFps = 60;
// Work times of the last frames, for the page's figures (vb.stats()).
constexpr std::size_t kFrameSamples = 4096;

// The app's options from the page's address; the rest are the defaults a
// window run has.
AppOptions PageOptions() {
    AppOptions options;
    options.fps = kFps;
    options.hostScript = true;  // the page's script and window.vb's lines
    options.fixedStep = eng::PageParameter("fixedStep") == "1";
    const std::string seed = eng::PageParameter("seed");
    std::uint64_t value = 0;
    if (!seed.empty()) {
        const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (ec == std::errc() && end == seed.data() + seed.size()) options.seed = value;
        else eng::Log::Warning("?seed=" + seed + " is not a whole number from 0 to 2^64 - 1; the seed is the clock's");
    }
    // ?lang= reaches the app through the platform's languages (WebPlatform),
    // first of navigator.languages.
    if (const std::string services = eng::PageParameter("services"); !services.empty()) {
        if (svc::ParseServicesBehaviour(services)) options.services = services;
        else eng::Log::Warning("?services=" + services + " is not understood; the services are online");
    }
    return options;
}

class WebHost {
public:
    // False when the app cannot start (the reason is on the console).
    bool Start() {
        const AppOptions options = PageOptions();
        fixedStep_ = options.fixedStep;
        if (const std::optional<int> failed = app_.Init(options, parts_)) {
            eng::Log::Warning("The game cannot start (" + std::to_string(*failed) + ")");
            return false;
        }
        if (!app_.host().StorageAvailable())
            eng::Log::Warning("This browser keeps nothing for this page: the game plays from memory, and progress "
                              "ends with the tab");
        // The page's own script plays from the start.
        if (char* text = vb_page_script()) {
            if (const eng::Status read = app_.script().AddText(text, 0.0); !read)
                eng::Log::Warning("script: " + read.error());
            std::free(text);
        }
        samples_.reserve(kFrameSamples);
        running_ = true;
        return true;
    }

    void Frame() {
        if (!running_) return;
        const double now = app_.host().NowSeconds();
        float dt = 1.f / kFps;
        if (!fixedStep_ && last_ >= 0) dt = static_cast<float>(std::min(0.1, now - last_));
        last_ = now;
        const FrameOutcome outcome = app_.Frame(dt);
        const double work = (app_.host().NowSeconds() - now) * 1000.0;
        const Sample sample{work, app_.frames() - statsFrom_};
        if (samples_.size() < kFrameSamples) samples_.push_back(sample);
        else samples_[static_cast<std::size_t>(app_.frames()) % kFrameSamples] = sample;
        if (parts_.Canvas() && parts_.Canvas()->Changed()) ++changedFrames_;
        if (!outcome.goOn) Stop();
    }

    std::string Dump() { return running_ ? BuildStateDump(app_.engine()).dump() : "null"; }

    std::string Run(const std::string& text) {
        if (!running_) return "the game is not running";
        const eng::Status added = app_.script().AddText(text, app_.engine().clock().realTime);
        return added ? std::string() : added.error();
    }

    // The letters of the active labels that their face does not draw (an
    // empty box on screen), as a JSON list of "name: letter".
    std::string MissingGlyphs() {
        nlohmann::json missing = nlohmann::json::array();
        if (!running_) return missing.dump();
        std::vector<eng::Label*> labels;
        app_.engine().FindComponents(labels);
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

    // The frame's work: median, 99th percentile, worst, and the slowest
    // frames as [frame since the last reset, ms], for a benchmark to tell
    // which they were.
    std::string Stats() {
        std::vector<Sample> sorted = samples_;
        std::sort(sorted.begin(), sorted.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
        const auto at = [&sorted](double q) {
            return sorted.empty() ? 0.0
                                  : sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))].ms;
        };
        const eng::WebBackend* backend = parts_.Canvas();
        nlohmann::json slowest = nlohmann::json::array();
        for (std::size_t i = sorted.size(); i-- > 0 && slowest.size() < kSlowestShown;)
            slowest.push_back({sorted[i].frame, sorted[i].ms});
        const nlohmann::json stats = {{"frames", app_.frames()},
                                      {"samples", sorted.size()},
                                      {"median", at(0.5)},
                                      {"p99", at(0.99)},
                                      {"max", sorted.empty() ? 0.0 : sorted.back().ms},
                                      {"slowest", slowest},
                                      {"changedFrames", changedFrames_},
                                      {"width", backend ? backend->PixelWidth() : 0},
                                      {"height", backend ? backend->PixelHeight() : 0}};
        return stats.dump();
    }

    void ResetStats() {
        samples_.clear();
        statsFrom_ = app_.frames();
    }

private:
    // The app said stop (the page is closing): the shutdown makes the final
    // flush of the save, and no frame runs after it.
    void Stop() {
        running_ = false;
        app_.Shutdown();
        eng::WebPlatform::FlushStorage();
        emscripten_cancel_main_loop();
    }

    WebParts parts_;
    App app_;
    bool running_ = false;
    bool fixedStep_ = false;
    double last_ = -1.0;
    long long changedFrames_ = 0;
    struct Sample {
        double ms;
        long long frame;
    };
    static constexpr std::size_t kSlowestShown = 12;
    std::vector<Sample> samples_;
    long long statsFrom_ = 0;
};

// The page's one host: it lives until the page closes (the browser ends the
// program without running destructors).
WebHost* theHost = nullptr;
std::string answer;

void OneFrame() { theHost->Frame(); }

}  // namespace

void StartWebApp() {
    theHost = new WebHost();
    if (theHost->Start()) emscripten_set_main_loop(OneFrame, 0, false);
}

}  // namespace app

// The page's test hook (window.vb).
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* vb_dump() {
    app::answer = app::theHost ? app::theHost->Dump() : "null";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vb_run(const char* text) {
    app::answer = app::theHost ? app::theHost->Run(text) : "the game has not started";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vb_stats() {
    app::answer = app::theHost ? app::theHost->Stats() : "null";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* vb_missing_glyphs() {
    app::answer = app::theHost ? app::theHost->MissingGlyphs() : "[]";
    return app::answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void vb_reset_stats() {
    if (app::theHost) app::theHost->ResetStats();
}
// Runs frames now, outside the animation frame: the page was hidden (the
// browser stops animation frames then, and the pause must still happen), or
// a test steps the fixed clock.
EMSCRIPTEN_KEEPALIVE void vb_frames(int count) {
    for (int i = 0; i < count && app::theHost; ++i) app::theHost->Frame();
}
}
