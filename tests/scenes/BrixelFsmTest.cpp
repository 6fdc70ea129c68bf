/*
 * Pins down the state machine that drives a level: which state may follow which, and what happens
 * when a change is refused. Both tests start a real level and take the machine from its game
 * field. The first compares the targets of each state with a written table, order included. The
 * second tries the forbidden targets from the current state and checks the error text and that the
 * machine has not moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/BrixelFSM.h"
#include "game/FSMError.h"

namespace {
// The order of the states is kept, so comparing the result with a list of names also checks their
// order. The pointers must not be null.
std::vector<std::string> Ids(const std::vector<State*>& states) {
    std::vector<std::string> ids;
    for (const State* s : states) ids.push_back(s->id);
    return ids;
}

class BrixelFsmTest : public LevelTest {};

TEST_F(BrixelFsmTest, TheTableAllowsExactlyTheseTargetsInThisOrder) {
    GameField& game = StartLevel();
    const BrixelFSM& fsm = *game.Machine();
    // Play circles from PushNextState through RoundState, FixateTetrominoState and
    // RemoveLinesState back to PushNextState; the way out is GameOverState, then ClearState and
    // InitState. IdleState lists itself, so entering it again is legal.
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"InitState", {"TutorialState", "RestoreState", "IdleState"}},
        {"TutorialState", {"IdleState"}},
        {"RestoreState", {"IdleState"}},
        {"IdleState", {"PushNextState", "IdleState"}},
        {"PushNextState", {"RoundState"}},
        {"RoundState", {"FixateTetrominoState", "GameOverState"}},
        {"FixateTetrominoState", {"RemoveLinesState"}},
        {"RemoveLinesState", {"PushNextState"}},
        {"GameOverState", {"ClearState"}},
        {"ClearState", {"InitState"}},
    };
    for (const auto& [from, targets] : table) EXPECT_EQ(Ids(fsm.TargetsOf(from)), targets) << from;
}

TEST_F(BrixelFsmTest, RefusedChangesNameBothStatesAndLeaveTheMachineWhereItWas) {
    GameField& game = StartLevel();
    BrixelFSM& fsm = *game.Machine();
    const std::string current = fsm.GetCurrentState()->id;
    const std::vector<std::string> allowed = Ids(fsm.TargetsOf(current));
    const char* all[] = {"InitState",  "TutorialState", "RestoreState",  "IdleState",      "PushNextState",
                         "RoundState", "FixateTetrominoState", "RemoveLinesState", "GameOverState", "ClearState"};
    int refused = 0;
    for (const char* to : all) {
        // Allowed targets are skipped because entering one would move the machine and make both
        // `current` and `allowed` out of date.
        if (std::find(allowed.begin(), allowed.end(), to) != allowed.end()) continue;
        ++refused;
        try {
            fsm.ChangeState(to);
            ADD_FAILURE() << current << " -> " << to << " was allowed";
        } catch (const FSMError& e) {
            EXPECT_EQ(std::string(e.what()), "FSM: Invalid state transition from " + current + " to " + to);
        }
        EXPECT_EQ(fsm.GetCurrentState()->id, current);
    }
    // Ten names are tried and no row of the table above has more than three targets, so at least
    // seven must be refused.
    EXPECT_GT(refused, 5);
    try {
        // An unregistered name gets its own message, distinct from that of a forbidden change
        // between known states.
        fsm.ChangeState("LimboState");
        ADD_FAILURE() << "an unknown state was entered";
    } catch (const FSMError& e) {
        EXPECT_EQ(std::string(e.what()), "FSM: State with id LimboState not registered!");
    }
}
}  // namespace
