#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

// Library functions of C++20 that libc++ 13 (the browser build's) lacks, under
// names of our own that use the library's where it has them.
namespace eng {

template <class To, class From>
[[nodiscard]] constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    return __builtin_bit_cast(To, from);
}

// An array of `count` elements left unwritten (only what is used gets touched).
template <class T>
[[nodiscard]] std::unique_ptr<T[]> MakeUniqueArrayForOverwrite(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<T[]>(count);
#else
    return std::unique_ptr<T[]>(new T[count]);
#endif
}

}  // namespace eng
