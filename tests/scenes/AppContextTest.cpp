/*
 * Checks that the lifetime of one AppContext decides what the program's static accessors return.
 * While the context lives they hand out its own members; once it ends, some throw std::logic_error
 * and others return null. The audio pair appears later than the rest, after StartAudio and one
 * engine frame. A second test saves many times, shuts the context down and reads the file back
 * through a separate reader.
 */
#include "TestFonts.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "audio/AudioController.h"
#include "audio/SfxPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/EventManager.h"
#include "localization/Translator.h"
#include "progress/GlobalModel.h"
#include "services/GoogleAds.h"
#include "services/GooglePlayManager.h"
#include "progress/SaveManager.h"
#include "progress/TempFolder.h"
#include "progress/VitrellBlocksSave.h"
#include "app/AppContext.h"
#include "ui/ScreenManager.h"

namespace {

using Saves = SaveManager<VitrellBlocksSave>;

TEST(AppContextTest, TheAccessorsHandOutTheContextsMembersAndNothingOnceItEnds) {
    TempFolder folder;
    eng::Engine engine{vbtest::Fonts()};
    {
        // The inner scope ends the context while the engine and the folder are still alive, so the
        // checks after it see the effect of the context's end alone.
        AppContext context(engine, folder.Path());
        EXPECT_EQ(&AppContext::Current(), &context);
        EXPECT_EQ(&Saves::Instance(), &context.progress().saves());
        EXPECT_EQ(&GlobalModel::Instance(), &context.progress().model());
        EXPECT_EQ(&GoogleAds::Instance(), &context.progress().ads());
        EXPECT_EQ(&GooglePlayManager::Instance(), &context.progress().gameServices());
        EXPECT_NO_THROW(static_cast<void>(ScreenManager::Instance()));
        EXPECT_NE(EventManager::Instance(), nullptr);
        EXPECT_NE(Translator::Instance(), nullptr);
        EXPECT_EQ(AudioController::Instance(), nullptr);  // until the start-up scene starts the audio
        context.StartAudio({});
        engine.Step(1.f / 60.f);
        EXPECT_NE(AudioController::Instance(), nullptr);
        EXPECT_NE(SfxPlayer::Instance(), nullptr);
        EXPECT_EQ(Saves::Instance().filePath, folder.File("VitrellBlocksSave.dat"));
    }
    // The accessors end in two ways: these four throw, while the event bus, the translator and the
    // audio controller return null, which callers can test for.
    EXPECT_THROW(static_cast<void>(Saves::Instance()), std::logic_error);
    EXPECT_THROW(static_cast<void>(GlobalModel::Instance()), std::logic_error);
    EXPECT_THROW(static_cast<void>(ScreenManager::Instance()), std::logic_error);
    EXPECT_THROW(static_cast<void>(AppContext::Current()), std::logic_error);
    EXPECT_EQ(EventManager::Instance(), nullptr);
    EXPECT_EQ(Translator::Instance(), nullptr);
    EXPECT_EQ(AudioController::Instance(), nullptr);
    // This query has to answer without a context too: it gives false where the other calls above
    // throw.
    EXPECT_FALSE(GooglePlayManager::IsSignedIn());
}

// The last save of a run reaches the disk in the context's shutdown, with
// no help from the process's exit.
TEST(AppContextTest, TheShutdownFlushesTheLastSave) {
    TempFolder folder;
    eng::Engine engine{vbtest::Fonts()};
    {
        AppContext context(engine, folder.Path());
        // Each save carries a different score, so reading 50 proves that the last one was written,
        // not one of the 49 before it.
        for (int score = 1; score <= 50; ++score) {
            Saves::Instance().model.score = score;
            Saves::Instance().Save();
        }
        context.Shutdown();
        // The reader is a separate object with a model of its own, so the score it shows after
        // loading comes from the file and not from the memory of the saves above.
        Saves reader(folder.Path());
        reader.LoadFromFile();
        EXPECT_EQ(reader.model.score, 50);
    }
}

}  // namespace
