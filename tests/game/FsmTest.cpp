/*
 * Drives a small five-state machine through its public calls and checks which changes are
 * accepted, what gets journalled and which state is current afterwards. The probes append their
 * entries and exits to one journal owned by the Machine, so the order of calls across states can
 * be compared as a single list. ErrorOf turns a refusal into a string, which lets accepted and
 * refused changes share one table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/FSM.h"
#include "game/FSMError.h"

namespace {

using Journal = std::vector<std::string>;

class Probe : public State {
public:
    Probe(FSM& machine, std::string stateId, Journal& journal) : State(machine, std::move(stateId)), log(journal) {}

    std::function<void()> onEnter;
    std::string currentOnEnter;  // the machine's current state as the entry saw it

    void OnStateEnter() override {
        // Journalled before onEnter runs, because onEnter may change state again and the nested
        // exits and entries have to follow this one in the log.
        log.push_back(id + ":enter");
        currentOnEnter = fsm.CurrentState() ? fsm.CurrentState()->id : "none";
        if (onEnter) onEnter();
    }
    void OnStateExit() override { log.push_back(id + ":exit"); }

private:
    Journal& log;
};

// A -> B, C;  B -> B (itself), C;  C -> A;  D -> nothing;  E is only a target.
class Machine : public FSM {
public:
    // Constructed before the probes below, which are created in declaration order and take a
    // reference to it.
    Journal log;
    Probe& a = CreateState<Probe>(*this, "A", log);
    Probe& b = CreateState<Probe>(*this, "B", log);
    Probe& c = CreateState<Probe>(*this, "C", log);
    Probe& d = CreateState<Probe>(*this, "D", log);
    Probe& e = CreateState<Probe>(*this, "E", log);

    Machine() {
        transition.From(a).To({&b, &c});
        transition.From(b).To(b).To(c);
        transition.From(c).To(a);
        // Passing D to From is enough to register it, even with no targets. E is never passed to
        // From, so a change to it is reported as not registered although A lists it.
        transition.From(d);
        transition.From(a).To(e);
    }
    using FSM::transition;
};

std::string CurrentId(const FSM& m) { return m.CurrentState() ? m.CurrentState()->id : "none"; }

// Runs `fn`, returning the FSMError message or "" when nothing was raised.
std::string ErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const FSMError& error) {
        // Compiles only while FSMError derives publicly from std::logic_error.
        const std::logic_error& asLogicError = error;  // a plain logic error to anyone above
        return asLogicError.what();
    }
    return "";
}

TEST(FsmTest, TransitionTableAllowsAndRefusesPairs) {
    struct Case {
        std::string from, to;
        std::string error;  // "" when allowed
    };
    // C to Nowhere breaks both rules, being neither registered nor in C's list, and the expected
    // message shows that registration is reported first.
    const std::vector<Case> cases = {
        {"A", "B", ""},
        {"A", "C", ""},
        {"B", "B", ""},
        {"B", "C", ""},
        {"C", "A", ""},
        {"A", "A", "FSM: Invalid state transition from A to A"},
        {"B", "A", "FSM: Invalid state transition from B to A"},
        {"C", "B", "FSM: Invalid state transition from C to B"},
        {"D", "A", "FSM: Invalid state transition from D to A"},
        {"A", "E", "FSM: State with id E not registered!"},
        {"C", "Nowhere", "FSM: State with id Nowhere not registered!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from + " -> " + k.to);
        Machine m;
        m.ChangeState(k.from);
        // Drops the entry journalled by the setup change, so the log holds only the change under
        // test.
        m.log.clear();
        EXPECT_EQ(ErrorOf([&] { m.ChangeState(k.to); }), k.error);
        if (k.error.empty()) {
            EXPECT_EQ(m.log, (Journal{k.from + ":exit", k.to + ":enter"}));
            EXPECT_EQ(CurrentId(m), k.to);
        } else {
            EXPECT_TRUE(m.log.empty()) << "nothing exits or enters on a refusal";
            EXPECT_EQ(CurrentId(m), k.from);
        }
    }
}

TEST(FsmTest, FirstChangeEntersAnyRegisteredStateOnly) {
    for (const std::string id : {"A", "B", "C", "D"}) {
        Machine m;
        m.ChangeState(id);
        EXPECT_EQ(m.log, Journal{id + ":enter"});
        EXPECT_EQ(CurrentId(m), id);
    }
    Machine m;
    EXPECT_EQ(ErrorOf([&] { m.ChangeState("E"); }), "FSM: State with id E not registered!");
    EXPECT_EQ(m.CurrentState(), nullptr);
    EXPECT_TRUE(m.log.empty());
}

TEST(FsmTest, RepeatedDeclarationsKeepOneListAndOneObjectPerId) {
    Machine m;
    Journal otherLog;
    // Shares the id "A" but writes to its own journal, so a call that reached it instead of m.a
    // would show there.
    Probe impostor(m, "A", otherLog);
    // A's list is already B, C, E from the constructor. The repeated B and C add nothing, and D
    // goes to the end, giving B, C, E, D.
    m.transition.From(m.a).To({&m.b, &m.c, &m.b});
    m.transition.From(impostor).To(m.d);  // extends A's list; does not replace A
    EXPECT_EQ(m.transition.TargetsOf("A"), (std::vector<State*>{&m.b, &m.c, &m.e, &m.d}));
    EXPECT_EQ(&m.transition.GetState("A"), &m.a);
    m.ChangeState("A");
    EXPECT_TRUE(otherLog.empty());
}

TEST(FsmTest, EntryMayChangeOnAndTheChainRunsInsideOneCall) {
    Machine m;
    m.a.onEnter = [&] { m.ChangeState("B"); };
    m.b.onEnter = [&] {
        m.b.onEnter = nullptr;  // one self-transition, then on to C
        m.ChangeState("B");
        m.ChangeState("C");
    };
    m.ChangeState("A");
    EXPECT_EQ(m.log, (Journal{"A:enter", "A:exit", "B:enter", "B:exit", "B:enter", "B:exit", "C:enter"}));
    EXPECT_EQ(CurrentId(m), "C");
    EXPECT_EQ(m.a.currentOnEnter, "A") << "the machine stands in a state before its entry runs";
    EXPECT_EQ(m.c.currentOnEnter, "C");
}

TEST(FsmTest, RefusedChangeFromAnEntryLeavesTheEnteredStateCurrent) {
    Machine m;
    m.ChangeState("C");
    m.a.onEnter = [&] { m.ChangeState("D"); };
    // C has exited and A has entered by the time A's entry asks for D. The error passes out
    // through the outer ChangeState and nothing is rolled back to C.
    EXPECT_EQ(ErrorOf([&] { m.ChangeState("A"); }), "FSM: Invalid state transition from A to D");
    EXPECT_EQ(m.log, (Journal{"C:enter", "C:exit", "A:enter"}));
    EXPECT_EQ(CurrentId(m), "A");
}

}  // namespace
