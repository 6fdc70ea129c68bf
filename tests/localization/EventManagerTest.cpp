#include <string>
#include <vector>

#include "localization/LocalizationFixture.h"

namespace {

class EventManagerTest : public LocalizationFixture {
protected:
    // A listener that appends its name (and an int argument, if any) to calls.
    EventAction Recorder(std::string name) {
        return EventAction([this, name](const std::any& argument) {
            calls.push_back(argument.has_value() ? name + ":" + std::to_string(std::any_cast<int>(argument)) : name);
        });
    }
    std::vector<std::string> calls;
};

TEST_F(EventManagerTest, TriggeringAnUnknownNameDoesNothingAndRecordsNothing) {
    EventManager& bus = MakeBus();
    EventManager::TriggerEvent("NOBODY_LISTENS", 5);
    EXPECT_FALSE(bus.HasEvent("NOBODY_LISTENS"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, ListenersRunInRegistrationOrderWithTheArgumentBeforeTriggerReturns) {
    MakeBus();
    EventManager::StartListening("E", Recorder("a"));
    EventManager::StartListening("E", Recorder("b"));
    EventManager::StartListening("OTHER", Recorder("x"));
    EventManager::TriggerEvent("E", 7);
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a", "b"}));
}

TEST_F(EventManagerTest, AStoppedListenerIsNoLongerCalledButTheOthersAre) {
    EventManager& bus = MakeBus();
    const EventAction a = Recorder("a");
    const EventAction b = Recorder("b");
    EventManager::StartListening("E", a);
    EventManager::StartListening("E", b);
    EventManager::StopListening("E", a);
    EventManager::StopListening("E", Recorder("never-registered"));
    EventManager::StopListening("UNKNOWN", b);
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    EventManager::StopListening("E", b);
    EXPECT_TRUE(bus.HasEvent("E"));  // an event stays once created
    EXPECT_EQ(bus.ListenerCount("E"), 0u);
}

TEST_F(EventManagerTest, ChangesDuringATriggerAreSafe) {
    MakeBus();
    const EventAction late = Recorder("late");
    const EventAction added = Recorder("added");
    EventAction self;
    self = EventAction([&](const std::any&) {
        calls.push_back("self");
        EventManager::StopListening("E", self);  // removes itself
        EventManager::StopListening("E", late);  // and one still to come
        EventManager::StartListening("E", added);
        EventManager::StartListening("NEW_NAME", added);  // the map grows mid-walk
    });
    EventManager::StartListening("E", Recorder("first"));
    EventManager::StartListening("E", self);
    EventManager::StartListening("E", late);

    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventManagerTest, StopListeningToleratesAMissingBusTheOthersNeedIt) {
    EXPECT_NO_THROW(EventManager::StopListening("E", Recorder("a")));
    EXPECT_THROW(EventManager::StartListening("E", Recorder("a")), std::logic_error);
    EXPECT_THROW(EventManager::TriggerEvent("E"), std::logic_error);
}

TEST_F(EventManagerTest, TheFirstBusStaysAcrossSceneLoadsAndADuplicateRemovesItself) {
    engine.RegisterScene("WithBus", [](eng::Engine& e) { e.CreateNode("Bus")->AddComponent<EventManager>(); });
    engine.LoadSceneNow("WithBus");
    EventManager* first = EventManager::Instance();
    ASSERT_NE(first, nullptr);
    EventManager::StartListening("E", Recorder("a"));

    engine.LoadSceneNow("WithBus");  // the reloaded scene brings a second bus
    engine.Step(FRAME);
    EXPECT_EQ(EventManager::Instance(), first);
    std::vector<EventManager*> buses;
    engine.FindComponents(buses);
    EXPECT_EQ(buses, std::vector<EventManager*>{first});
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

}  // namespace
