#include "services/ServicesSpec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace svc {
namespace {

// The statuses a cloud item may name. The error text in Apply lists the same five words by hand,
// so the two must change together.
constexpr std::array<SavedGameStatus, 5> kStatuses{SavedGameStatus::Success, SavedGameStatus::TimeoutError,
                                                   SavedGameStatus::InternalError,
                                                   SavedGameStatus::AuthenticationError,
                                                   SavedGameStatus::BadInputError};

// Accepts only text that is a number from end to end: "2.5" gives 2.5, while "2.5s", "" and "-1"
// give nothing. The finite check is needed because from_chars also reads "inf" and "nan".
std::optional<double> Seconds(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}

template <class T, std::size_t N>
std::optional<T> Word(std::string_view text, const std::array<std::pair<std::string_view, T>, N>& words) {
    for (const auto& [word, value] : words)
        if (word == text) return value;
    return std::nullopt;
}

eng::Status Bad(std::string_view item, std::string_view why) {
    return eng::Fail("bad item '" + std::string(item) + "': " + std::string(why));
}

// One "key=value[:SECONDS]" item applied to the spec.
eng::Status Apply(std::string_view item, ServicesSpec& spec) {
    // For "signin=fail:2" the key is "signin", the value "fail" and the delay 2.0: the cuts fall
    // at the first '=' and then at the first ':' after it.
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return Bad(item, "expected online, offline or KEY=VALUE");
    const std::string_view key = item.substr(0, eq);
    std::string_view value = item.substr(eq + 1);
    // Stays empty when no seconds are given, so that each key can fall back on its own default.
    std::optional<double> delay;
    if (const std::size_t colon = value.find(':'); colon != std::string_view::npos) {
        delay = Seconds(value.substr(colon + 1));
        if (!delay) return Bad(item, "'" + std::string(value.substr(colon + 1)) + "' is not a number of seconds");
        value = value.substr(0, colon);
    }
    if (key == "signin") {
        constexpr std::array<std::pair<std::string_view, ServicesSpec::SignIn>, 4> words{
            {{"ok", ServicesSpec::SignIn::Ok},
             {"fail", ServicesSpec::SignIn::Fail},
             {"throw", ServicesSpec::SignIn::Throw},
             {"never", ServicesSpec::SignIn::Never}}};
        const auto mode = Word(value, words);
        if (!mode) return Bad(item, "'" + std::string(value) + "' is not one of ok, fail, throw, never");
        spec.signIn = *mode;
        // Without seconds only a successful sign-in waits: "signin=fail" gets a delay of 0.0, not
        // the 0.5 the spec starts with.
        spec.signInDelay = delay.value_or(*mode == ServicesSpec::SignIn::Ok ? 0.5 : 0.0);
        return eng::Ok();
    }
    if (key == "ads") {
        constexpr std::array<std::pair<std::string_view, ServicesSpec::Advert>, 3> words{
            {{"ok", ServicesSpec::Advert::Ok}, {"fail", ServicesSpec::Advert::Fail}, {"none", ServicesSpec::Advert::None}}};
        const auto mode = Word(value, words);
        if (!mode) return Bad(item, "'" + std::string(value) + "' is not one of ok, fail, none");
        spec.ads = *mode;
        spec.adsDelay = delay.value_or(1.0);
        return eng::Ok();
    }
    ServicesSpec::Cloud* cloud = key == "cloud-open"    ? &spec.cloudOpen
                                 : key == "cloud-read"  ? &spec.cloudRead
                                 : key == "cloud-write" ? &spec.cloudWrite
                                                        : nullptr;
    if (!cloud) return Bad(item, "'" + std::string(key) + "' is not one of signin, cloud-open, cloud-read, cloud-write, ads");
    std::optional<SavedGameStatus> status;
    // Matched through ToString, so the accepted words follow that function's spelling, case
    // included.
    for (SavedGameStatus s : kStatuses)
        if (ToString(s) == value) status = s;
    if (!status)
        return Bad(item, "'" + std::string(value) +
                             "' is not one of Success, TimeoutError, InternalError, AuthenticationError, BadInputError");
    *cloud = {*status, delay.value_or(0.0)};
    return eng::Ok();
}

}  // namespace

eng::Result<ServicesSpec> ParseServicesSpec(std::string_view text) {
    ServicesSpec spec;
    // Recognised only as the whole text, not as an item of a list. The cloud fields keep their
    // defaults.
    if (text == "offline") {
        spec.signIn = ServicesSpec::SignIn::Fail;
        spec.signInDelay = 0.0;
        spec.signInFailure = SignInStatus::NetworkError;
        spec.ads = ServicesSpec::Advert::Fail;
        return spec;
    }
    if (text == "online") return spec;
    if (text.empty()) return eng::Result<ServicesSpec>::Fail("empty description");
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // Catches a leading, doubled or trailing comma. After "ads=ok," start equals the length of
        // the text, where substr is still valid and yields an empty item.
        if (item.empty()) return eng::Result<ServicesSpec>::Fail("empty item in '" + std::string(text) + "'");
        // Within a list "online" changes nothing; it does not undo the items before it.
        if (item != "online") {
            if (eng::Status applied = Apply(item, spec); !applied)
                return eng::Result<ServicesSpec>::Fail(applied.error());
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return spec;
}

}  // namespace svc
