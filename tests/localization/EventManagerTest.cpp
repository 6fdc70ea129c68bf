/*
 * Tests the EventManager: its static calls for listening, stopping and triggering, and its
 * behaviour when listeners, their owners or the bus itself go away. Listeners append their names
 * to a shared list, and the tests compare that list to see who ran and in which order. The static
 * calls work on the bus that MakeBus creates, so a test has to make one before it listens or
 * triggers.
 */
#include <string>
#include <vector>

#include "localization/LocalizationFixture.h"

namespace {

const EventName<> E{"E"};
const EventName<int> SCORED{"SCORED"};

class EventManagerTest : public LocalizationFixture {
protected:
    // A listener owned by `owner` that appends its name to calls.
    eng::Connection Listen(const std::string& name, eng::NodeId owner = {}) {
        // Without an owner the listener gets a fresh node of its own, so destroying another
        // listener's node does not end it.
        return EventManager::StartListening(E, owner ? owner : engine.CreateNode(name)->Id(),
                                            [this, name] { calls.push_back(name); });
    }
    std::vector<std::string> calls;
};

TEST_F(EventManagerTest, TriggeringAnUnknownNameDoesNothingAndRecordsNothing) {
    EventManager& bus = MakeBus();
    EventManager::TriggerEvent(SCORED, 5);
    EXPECT_FALSE(bus.HasEvent("SCORED"));
    EXPECT_EQ(bus.ListenerCount("SCORED"), 0u);
}

// SCORED is triggered first, so "x:7" comes first although its listener was registered last. The
// order of registration counts within one event, here "a" before "b".
TEST_F(EventManagerTest, ListenersRunInRegistrationOrderWithTheirPayloadBeforeTriggerReturns) {
    MakeBus();
    Listen("a");
    Listen("b");
    const eng::NodeId owner = engine.CreateNode("scorer")->Id();
    EventManager::StartListening(SCORED, owner, [this](int points) { calls.push_back("x:" + std::to_string(points)); });
    EventManager::TriggerEvent(SCORED, 7);
    EventManager::TriggerEvent(E);
    EXPECT_EQ(calls, (std::vector<std::string>{"x:7", "a", "b"}));
}

TEST_F(EventManagerTest, AStoppedListenerIsNoLongerCalledButTheOthersAre) {
    EventManager& bus = MakeBus();
    eng::Connection a = Listen("a");
    eng::Connection b = Listen("b");
    EventManager::StopListening(a);
    EventManager::StopListening(a);  // twice is harmless
    eng::Connection never;
    EventManager::StopListening(never);
    EventManager::TriggerEvent(E);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EventManager::StopListening(b);
    EXPECT_EQ(bus.ListenerCount("E"), 0u);
    EXPECT_TRUE(bus.HasEvent("E"));  // the event stays
}

TEST_F(EventManagerTest, AListenerEndsWithItsOwner) {
    EventManager& bus = MakeBus();
    eng::Node* owner = engine.CreateNode("owner");
    Listen("owned", owner->Id());
    Listen("other");
    owner->Destroy();
    // The count is read only after a step has followed Destroy.
    engine.Step(FRAME);
    EXPECT_EQ(bus.ListenerCount("E"), 1u);
    EventManager::TriggerEvent(E);
    EXPECT_EQ(calls, std::vector<std::string>{"other"});
}

TEST_F(EventManagerTest, ChangesDuringATriggerAreSafe) {
    MakeBus();
    const eng::NodeId owner = engine.CreateNode("owner")->Id();
    // Both connections are declared ahead of the listener because it captures them by reference
    // and reads them when it runs, by which time both have been assigned.
    eng::Connection late;
    eng::Connection self;
    Listen("first");
    self = EventManager::StartListening(E, owner, [&] {
        calls.push_back("self");
        EventManager::StopListening(self);  // removes itself
        EventManager::StopListening(late);  // and one still to come
        Listen("added");
        EventManager::StartListening(EventName<>{"NEW_NAME"}, owner, [] {});  // the map grows mid-walk
    });
    // Registered after "self", so it is still waiting its turn when that listener stops it.
    late = Listen("late");
    EventManager::TriggerEvent(E);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    EventManager::TriggerEvent(E);
    // "added" joined during the first trigger but runs from the second on. It appears once,
    // because "self" is gone and adds no further listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventManagerTest, StopListeningToleratesAMissingBusTheOthersNeedIt) {
    eng::Connection connection;
    {
        MakeBus();
        connection = Listen("a");
        // Destroys the bus while the connection lives on, as happens when a listener's holder
        // outlasts it.
        bus_.reset();
    }
    EXPECT_NO_THROW(EventManager::StopListening(connection));
    EXPECT_THROW(Listen("a"), std::logic_error);
    EXPECT_THROW(EventManager::TriggerEvent(E), std::logic_error);
}

TEST_F(EventManagerTest, ANameKeepsThePayloadTypeItFirstHad) {
    MakeBus();
    Listen("a");
    // "E" was first used without a payload, so using the same name with an int must throw, for
    // triggering and for listening alike.
    EXPECT_THROW(EventManager::TriggerEvent(EventName<int>{"E"}, 1), std::logic_error);
    EXPECT_THROW(EventManager::StartListening(EventName<int>{"E"}, engine.CreateNode("n")->Id(), [](int) {}),
                 std::logic_error);
}

}  // namespace
