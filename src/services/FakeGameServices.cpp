/*
 * Answers sign-in and saved-game requests from scripted fields and records what was sent. A
 * request is recorded at once, then its answer is posted to results_ and takes effect at Poll. The
 * status is fixed when the request is made, but cloud contents are read at delivery, so a commit
 * delivered earlier is visible to later answers.
 */
#include "services/FakeGameServices.h"

#include <stdexcept>

namespace svc {

// A throwing or never-answering request is counted but posts nothing. Otherwise authenticated
// changes at Poll, just before done runs, so the callback sees the new state.
void FakeGameServices::Authenticate(SignInCallback done) {
    ++signInRequests;
    if (signInThrows) throw std::runtime_error("sign-in service unavailable");
    if (signInNeverAnswers) return;
    results_.Post([this, status = signInAnswer, done = std::move(done)] {
        authenticated = status == SignInStatus::Success;
        if (done) done(status);
    });
}

void FakeGameServices::ReportScore(std::string_view leaderboardId, std::int64_t score) {
    scores.emplace_back(std::string(leaderboardId), score);
}

void FakeGameServices::ReportProgress(std::string_view achievementId, double percent) {
    progress.emplace_back(std::string(achievementId), percent);
}

void FakeGameServices::IncrementAchievement(std::string_view achievementId, int steps) {
    increments.emplace_back(std::string(achievementId), steps);
}

void FakeGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, DataSource source,
                                                           ConflictResolution resolution, OpenCallback done) {
    // Recorded before the throw, so a test can see failed attempts too.
    opens.push_back({std::string(filename), source, resolution});
    if (openThrows) throw std::runtime_error("saved games unavailable");
    results_.Post([this, status = openAnswer, name = std::string(filename), done = std::move(done)] {
        const bool ok = status == SavedGameStatus::Success;
        // Only a successful open reports the cloud's play time and sets isOpen; the description is
        // left empty.
        if (done) done(status, SavedGameMetadata{name, {}, ok ? cloudPlayedSeconds : 0, ok});
    });
}

void FakeGameServices::ReadBinaryData(const SavedGameMetadata&, ReadCallback done) {
    ++reads;
    results_.Post([this, status = readAnswer, done = std::move(done)] {
        const std::vector<std::uint8_t> none;
        // Failure hands over an empty vector, even when cloudData holds something.
        if (done) done(status, status == SavedGameStatus::Success ? cloudData : none);
    });
}

void FakeGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                    std::vector<std::uint8_t> data, CommitCallback done) {
    // Keeps its own copy of the data, since the original is moved into the queued answer below.
    commits.push_back({game, update, data});
    results_.Post([this, status = commitAnswer, game, update, data = std::move(data), done = std::move(done)] {
        SavedGameMetadata result = game;
        // A failed commit leaves the cloud as it was and returns the metadata it was given.
        if (status == SavedGameStatus::Success) {
            cloudData = data;
            cloudPlayedSeconds = update.totalTimePlayedSeconds;
            result.description = update.description;
            result.totalTimePlayedSeconds = update.totalTimePlayedSeconds;
        }
        if (done) done(status, result);
    });
}

}  // namespace svc
