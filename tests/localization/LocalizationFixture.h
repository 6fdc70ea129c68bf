#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "localization/EventManager.h"
#include "localization/Translator.h"
#include "progress/GlobalModel.h"

// An engine with a clean language choice, device locale and debug log. The
// bus and translator are made on demand so tests can order them as needed.
// The save record the language id lives in is written to a scratch folder.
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

    EventManager& MakeBus() { return *engine.CreateNode("EventManager")->AddComponent<EventManager>(); }
    Translator& MakeTranslator() { return *engine.CreateNode("Translator")->AddComponent<Translator>(); }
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

    eng::Engine engine;
};
