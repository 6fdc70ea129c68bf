/*
 * Checks how a text that sets the behaviour of the services is parsed, both into its fields and
 * into an error. Accepted text is either one word for a whole setup or a comma-separated list of
 * name=outcome items, each with an optional delay after a colon. Every result is tested for
 * success or failure before its fields or its error are read, and no state passes between parses.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/ServicesBehaviour.h"

namespace {

using svc::ParseServicesBehaviour;
using svc::SavedGameStatus;
using svc::ServicesBehaviour;

TEST(ServicesBehaviourTest, WordsAndFaultListsStartFromOnline) {
    const auto online = ParseServicesBehaviour("online");
    ASSERT_TRUE(online);
    EXPECT_EQ(online->signIn, ServicesBehaviour::SignIn::Ok);
    EXPECT_DOUBLE_EQ(online->signInDelay, 0.5);
    EXPECT_EQ(online->ads, ServicesBehaviour::Advert::Ok);
    EXPECT_DOUBLE_EQ(online->adsDelay, 1.0);
    EXPECT_EQ(online->cloudOpen.status, SavedGameStatus::Success);

    const auto offline = ParseServicesBehaviour("offline");
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->signIn, ServicesBehaviour::SignIn::Fail);
    EXPECT_DOUBLE_EQ(offline->signInDelay, 0.0);
    EXPECT_EQ(offline->signInFailure, svc::SignInStatus::NetworkError);
    EXPECT_EQ(offline->ads, ServicesBehaviour::Advert::Fail);

    // Items with and without a delay are mixed: cloud-open=TimeoutError:2.5 must give 2.5, while
    // cloud-read=BadInputError has no colon and must give 0.
    const auto faults = ParseServicesBehaviour("signin=never,cloud-open=TimeoutError:2.5,cloud-read=BadInputError,"
                                          "cloud-write=AuthenticationError:0,ads=none:3");
    ASSERT_TRUE(faults) << faults.error();
    EXPECT_EQ(faults->signIn, ServicesBehaviour::SignIn::Never);
    EXPECT_EQ(faults->cloudOpen.status, SavedGameStatus::TimeoutError);
    EXPECT_DOUBLE_EQ(faults->cloudOpen.delay, 2.5);
    EXPECT_EQ(faults->cloudRead.status, SavedGameStatus::BadInputError);
    EXPECT_DOUBLE_EQ(faults->cloudRead.delay, 0.0);
    EXPECT_EQ(faults->cloudWrite.status, SavedGameStatus::AuthenticationError);
    EXPECT_EQ(faults->ads, ServicesBehaviour::Advert::None);
    EXPECT_DOUBLE_EQ(faults->adsDelay, 3.0);

    const auto slow = ParseServicesBehaviour("signin=fail:4");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->signIn, ServicesBehaviour::SignIn::Fail);
    EXPECT_DOUBLE_EQ(slow->signInDelay, 4.0);
    EXPECT_EQ(slow->ads, ServicesBehaviour::Advert::Ok);  // untouched faults stay online
}

TEST(ServicesBehaviourTest, ABadItemFailsNamingTheToken) {
    struct Case {
        const char* text;
        // Text the error message must contain, so that a failure points at the piece that caused
        // it.
        const char* named;
    };
    // The later cases cover structure and range: an empty item is reported with the whole text, a
    // word such as offline cannot be one item of a list, and 1e999 is too large for a double.
    for (const Case c : {Case{"nonsense", "nonsense"}, Case{"signin=maybe", "maybe"}, Case{"ads=ok:soon", "soon"},
                         Case{"ads=ok:-1", "-1"}, Case{"cloud-read=Timeout", "Timeout"},
                         Case{"cloud-save=Success", "cloud-save"}, Case{"signin=ok,,ads=ok", "signin=ok,,ads=ok"},
                         Case{"", "empty"}, Case{"offline,ads=ok", "offline"}, Case{"ads=ok:1e999", "1e999"}}) {
        const auto behaviour = ParseServicesBehaviour(c.text);
        ASSERT_FALSE(behaviour) << c.text;
        EXPECT_NE(behaviour.error().find(c.named), std::string::npos) << c.text << ": " << behaviour.error();
    }
}

}  // namespace
