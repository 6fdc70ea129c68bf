#pragma once
#include <nlohmann/json.hpp>

// The parts of the state dump that the progress code owns.
// "save": every field of the current record, the well as rows (null when
// none). "services": the game's side of the game services and adverts.
[[nodiscard]] nlohmann::json DumpSave();
[[nodiscard]] nlohmann::json DumpServices();
