#!/usr/bin/env bash
# The layers hold by themselves: every probe that reaches above its layer (or
# for SDL) must fail to compile with the include it tried, and the allowed one
# must compile. Also no source may reach around the include views.
set -euo pipefail
build=${1:-build}
root="$(cd "$(dirname "$0")/../.." && pwd)"
status=0

refused() {  # probe, the header the compiler must name
    local out
    if out=$(cmake --build "$build" --target "vb_probe_$1" 2>&1); then
        echo "layers: $1 compiled, but its include should be refused"
        status=1
    elif ! grep -q "$2: No such file or directory" <<<"$out"; then
        echo "layers: $1 failed for another reason:"
        echo "$out" | tail -20
        status=1
    else
        echo "layers: $1 refused: $(grep -m1 'No such file' <<<"$out")"
    fi
}

refused SdlInEngine SDL.h
refused SdlInGame SDL.h
refused GameInPieces game/BrixelState.h
refused ScenesInUi scenes/Scenes.h
refused BackendInScenes engine/backend/sdl/SdlWindowBackend.h
refused PlatformInServices engine/backend/desktop/DesktopHost.h
refused AppInScenes app/AppContext.h
refused EngineInRoundModel engine/core/Node.h
refused GameInRoundModel game/GameField.h
refused ProgressInScoring progress/GlobalModel.h
if ! out=$(cmake --build "$build" --target vb_probe_Allowed 2>&1); then
    echo "layers: the allowed includes do not compile:"
    echo "$out" | tail -20
    status=1
fi

# A path relative to the file, or SDL by its folder, would get around the views.
if grep -rnE '#[[:space:]]*include[[:space:]]*[<"](\.\./|SDL2/)' "$root/src" --include='*.h' --include='*.cpp' \
    | grep -v "^$root/src/engine/backend/"; then
    echo "layers: the includes above reach around the layers"
    status=1
fi
exit $status
