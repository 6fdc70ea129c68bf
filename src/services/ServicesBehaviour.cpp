/*
 * Turns a short text into the ServicesBehaviour that tells the local providers how to succeed,
 * fail or delay. ParseServicesBehaviour handles the whole-text words and cuts the rest at commas;
 * Apply checks one item and writes it over the defaults. Items take effect from left to right, so
 * a later one overrides an earlier one with the same key, and the first bad item ends the parse
 * with a message that quotes it.
 */
#include "services/ServicesBehaviour.h"
#include "engine/core/FromChars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace svc {
namespace {

// The results a cloud item may name, matched by their ToString text. The message for an unknown
// status in Apply lists the same names by hand, so the two must change together.
constexpr std::array<SavedGameStatus, 5> kStatuses{SavedGameStatus::Success, SavedGameStatus::TimeoutError,
                                                   SavedGameStatus::InternalError,
                                                   SavedGameStatus::AuthenticationError,
                                                   SavedGameStatus::BadInputError};

// The number must fill the whole text and be finite and not negative: "1.5" gives 1.5, while
// "1.5s", "-1" and "inf" give nothing.
std::optional<double> Seconds(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = eng::FromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}

// The match is exact and minds case, so "OK" does not find "ok".
template <class T, std::size_t N>
std::optional<T> Word(std::string_view text, const std::array<std::pair<std::string_view, T>, N>& words) {
    for (const auto& [word, value] : words)
        if (word == text) return value;
    return std::nullopt;
}

// Built by appending: gcc 12 at -O2 warns falsely (-Wrestrict) about a
// string literal added to a temporary string.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

eng::Status Bad(std::string_view item, std::string_view why) {
    return eng::Fail("bad item '" + std::string(item) + "': " + std::string(why));
}

// One "key=value[:SECONDS]" item applied to the behaviour.
eng::Status Apply(std::string_view item, ServicesBehaviour& behaviour) {
    // Split at the first '=' and then at the first ':' of the value: "cloud-read=TimeoutError:2.5"
    // gives the key cloud-read, the status TimeoutError and a delay of 2.5. The delay is checked
    // before the key, so a bad number is reported even when the key is unknown as well.
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos) return Bad(item, "expected online, offline or KEY=VALUE");
    const std::string_view key = item.substr(0, eq);
    std::string_view value = item.substr(eq + 1);
    std::optional<double> delay;
    if (const std::size_t colon = value.find(':'); colon != std::string_view::npos) {
        delay = Seconds(value.substr(colon + 1));
        if (!delay) return Bad(item, Quoted(value.substr(colon + 1)) + " is not a number of seconds");
        value = value.substr(0, colon);
    }
    if (key == "signin") {
        constexpr std::array<std::pair<std::string_view, ServicesBehaviour::SignIn>, 4> words{
            {{"ok", ServicesBehaviour::SignIn::Ok},
             {"fail", ServicesBehaviour::SignIn::Fail},
             {"throw", ServicesBehaviour::SignIn::Throw},
             {"never", ServicesBehaviour::SignIn::Never}}};
        const auto mode = Word(value, words);
        if (!mode) return Bad(item, Quoted(value) + " is not one of ok, fail, throw, never");
        behaviour.signIn = *mode;
        // Without a delay of its own, a successful sign-in takes half a second and the other modes
        // get 0. signInFailure is left as it was, since no item can set it.
        behaviour.signInDelay = delay.value_or(*mode == ServicesBehaviour::SignIn::Ok ? 0.5 : 0.0);
        return eng::Ok();
    }
    if (key == "ads") {
        constexpr std::array<std::pair<std::string_view, ServicesBehaviour::Advert>, 3> words{
            {{"ok", ServicesBehaviour::Advert::Ok}, {"fail", ServicesBehaviour::Advert::Fail}, {"none", ServicesBehaviour::Advert::None}}};
        const auto mode = Word(value, words);
        if (!mode) return Bad(item, Quoted(value) + " is not one of ok, fail, none");
        behaviour.ads = *mode;
        behaviour.adsDelay = delay.value_or(1.0);
        return eng::Ok();
    }
    // The three cloud keys share one syntax, so the key only picks which field the code below
    // fills.
    ServicesBehaviour::Cloud* cloud = key == "cloud-open"    ? &behaviour.cloudOpen
                                 : key == "cloud-read"  ? &behaviour.cloudRead
                                 : key == "cloud-write" ? &behaviour.cloudWrite
                                                        : nullptr;
    if (!cloud) return Bad(item, Quoted(key) + " is not one of signin, cloud-open, cloud-read, cloud-write, ads");
    std::optional<SavedGameStatus> status;
    for (SavedGameStatus s : kStatuses)
        if (ToString(s) == value) status = s;
    if (!status)
        return Bad(item, Quoted(value) + " is not one of Success, TimeoutError, InternalError, AuthenticationError, BadInputError");
    *cloud = {*status, delay.value_or(0.0)};
    return eng::Ok();
}

}  // namespace

eng::Result<ServicesBehaviour> ParseServicesBehaviour(std::string_view text) {
    ServicesBehaviour behaviour;
    // Recognised only as the whole text. Inside a list it has no '=' and Apply refuses it, so
    // "offline,ads=ok" is an error.
    if (text == "offline") {
        behaviour.signIn = ServicesBehaviour::SignIn::Fail;
        behaviour.signInDelay = 0.0;
        behaviour.signInFailure = SignInStatus::NetworkError;
        behaviour.ads = ServicesBehaviour::Advert::Fail;
        return behaviour;
    }
    if (text == "online") return behaviour;
    if (text.empty()) return eng::Result<ServicesBehaviour>::Fail("empty description");
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // After the last comma the count is npos, which makes substr take the rest of the text.
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // Catches doubled, leading and trailing commas; for "ads=ok," start equals the text's
        // length, where substr still yields an empty view instead of throwing.
        if (item.empty()) return eng::Result<ServicesBehaviour>::Fail("empty item in '" + std::string(text) + "'");
        // In a list this word changes nothing, and it does not undo earlier items:
        // "signin=fail,online" still fails to sign in.
        if (item != "online") {
            if (eng::Status applied = Apply(item, behaviour); !applied)
                return eng::Result<ServicesBehaviour>::Fail(applied.error());
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return behaviour;
}

}  // namespace svc
