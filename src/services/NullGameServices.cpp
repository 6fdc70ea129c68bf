/*
 * Answers sign-in and saved-games requests with a refusal, queued in results_ and run by Poll, so
 * a caller sees the same asynchronous order as with a working provider. An empty callback is
 * skipped when its result runs.
 */
#include "services/NullGameServices.h"

namespace svc {

void NullGameServices::Authenticate(SignInCallback done) {
    results_.Post([done = std::move(done)] {
        if (done) done(SignInStatus::NotAuthenticated);
    });
}

void NullGameServices::OpenWithAutomaticConflictResolution(std::string_view filename, DataSource,
                                                           ConflictResolution, OpenCallback done) {
    // The name is copied into a string, since the view may no longer be valid when Poll runs this.
    results_.Post([done = std::move(done), name = std::string(filename)] {
        if (done) done(SavedGameStatus::AuthenticationError, SavedGameMetadata{name, {}, 0, false});
    });
}

void NullGameServices::ReadBinaryData(const SavedGameMetadata&, ReadCallback done) {
    results_.Post([done = std::move(done)] {
        if (done) done(SavedGameStatus::AuthenticationError, {});
    });
}

void NullGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate&, std::vector<std::uint8_t>,
                                    CommitCallback done) {
    // The caller's metadata is copied and comes back unchanged.
    results_.Post([done = std::move(done), game] {
        if (done) done(SavedGameStatus::AuthenticationError, game);
    });
}

}  // namespace svc
