#pragma once
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eng {

// std::from_chars for floating point, as the standard defines it: the plain
// or exponent form of the "C" locale, an optional '-', "inf" and "nan", no
// leading space, '+' or "0x". Where the library lacks it (libc++ before 17,
// the browser build's), the same answers come from strtod on a bounded copy.
template <class Real>
std::from_chars_result FromChars(const char* first, const char* last, Real& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool startsWell = p != last && *p != '+' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' &&
                            *p != '\f' && *p != '\v' &&
                            !(last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'));
    char buffer[128];
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (!startsWell || length >= sizeof buffer) return {first, std::errc::invalid_argument};
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(buffer, &end);
    if (end == buffer) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - buffer);
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = static_cast<Real>(parsed);
    return {stop, std::errc{}};
#endif
}

}  // namespace eng
