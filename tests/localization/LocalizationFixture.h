#pragma once
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/core/EventManager.h"
#include "localization/Translator.h"
#include "progress/GlobalModel.h"
#include "progress/ProgressServices.h"

// Gives the translator its language on its first frame, as the application
// object does in the game.
struct TranslatorFirstFrame : eng::Behaviour<TranslatorFirstFrame> {
    void Start() override {
        if (Translator* translator = Translator::Instance()) translator->LoadStoredLanguage();
    }
};

// An engine with a clean language choice, device locale and debug log. The
// bus and translator are made on demand so tests can order them as needed;
// the translator takes its language on the next frame, like the game's. The
// save record the language id lives in is written to a scratch folder.
class LocalizationFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.f / 60.f;

    static void SetUpTestSuite() {
        // The save manager takes the data folder at its first use, once per run.
        struct ScratchFolder {
            std::string path;
            ScratchFolder() {
                std::string pattern = (std::filesystem::temp_directory_path() / "vb-localization-XXXXXX").string();
                path = ::mkdtemp(pattern.data());
                eng::Platform::SetDataDir(path);
            }
            ~ScratchFolder() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        };
        static const ScratchFolder folder;
        scratchPath_ = folder.path;
    }
    static void StoreLanguageId(int id) { GlobalModel::Instance().SetLanguageId(id); }
    [[nodiscard]] static int StoredLanguageId() { return GlobalModel::Instance().GetLanguageId(); }

    void SetUp() override {
        StoreLanguageId(-1);
        eng::Platform::SetDeviceLocale("");
        eng::Log::Clear();
    }
    void TearDown() override {
        StoreLanguageId(-1);
        eng::Platform::SetDeviceLocale("");
    }

    EventManager& MakeBus() {
        bus_ = std::make_unique<eng::Service<EventManager>>();
        return **bus_;
    }
    Translator& MakeTranslator() {
        translator_ = std::make_unique<eng::Service<Translator>>();
        engine.CreateNode("TranslatorFirstFrame")->AddComponent<TranslatorFirstFrame>();
        return **translator_;
    }
    // The bus and a translator that has had its first frame.
    Translator& StartTranslator() {
        MakeBus();
        Translator& translator = MakeTranslator();
        engine.Step(FRAME);
        return translator;
    }

    [[nodiscard]] static long LogCount(const std::string& line) {
        const auto& lines = eng::Log::Lines();
        return std::count(lines.begin(), lines.end(), line);
    }

    static inline std::string scratchPath_;
    eng::Engine engine{vbtest::Fonts()};
    ProgressServices progress{scratchPath_};
    std::unique_ptr<eng::Service<EventManager>> bus_;
    std::unique_ptr<eng::Service<Translator>> translator_;
};
