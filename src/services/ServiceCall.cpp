/*
 * Runs a request and turns an exception into its text; an empty result means it started, not that
 * it was answered.
 */
#include "services/ServiceCall.h"

#include <exception>

namespace svc {

std::optional<std::string> TryStart(const std::function<void()>& request) {
    try {
        request();
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    } catch (...) {
        return std::string("unknown failure");
    }
    return std::nullopt;
}

}  // namespace svc
