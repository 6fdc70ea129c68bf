// libFuzzer target of the save reader. Besides never crashing, leaking or
// running into undefined behaviour, whatever the reader accepts must write
// back to a record that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "progress/VitrellBlocksSave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const VitrellBlocksSaveFormat format;
    const auto read = format.Deserialize(std::span<const std::uint8_t>(data, size));
    if (!read) {
        if (read.error().empty()) __builtin_trap();
        return 0;
    }
    const SerializedRecord written = format.Serialize(*read);
    const auto again = format.Deserialize(written.Record());
    if (!again || !(*again == *read)) __builtin_trap();
    return 0;
}
