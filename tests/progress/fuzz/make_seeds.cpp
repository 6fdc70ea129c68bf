// Writes valid save records as the fuzzer's starting corpus: defaults, a
// round with a well, a record without a well, and a whole cloud buffer.
#include <cstdio>
#include <fstream>
#include <string>

#include "progress/VitrellBlocksSave.h"

namespace {
void Put(const std::string& path, const SerializedRecord& s, bool wholeBuffer) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(s.buffer.data()),
              static_cast<std::streamsize>(wholeBuffer ? s.buffer.size() : s.length));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const VitrellBlocksSaveFormat format;
    VitrellBlocksSave r;
    Put(folder + "/defaults", format.Serialize(r), false);
    r.languageId = 3;
    r.highscore = 4200;
    r.resendScoreOnSignIn = true;
    r.levelTime = 75.25f;
    r.queueTetrominoData = {5, 3};
    r.activeTetrominoData = {2, 7};
    r.saveTime = 1700000000;
    Put(folder + "/no-well", format.Serialize(r), false);
    IntMatrix well(20, 10);
    for (int row = 10; row < 20; ++row)
        for (int col = 0; col < 10; ++col) well(row, col) = (row + col) % 8;
    r.gameField = well;
    Put(folder + "/round", format.Serialize(r), false);
    Put(folder + "/round-cloud", format.Serialize(r), true);
    return 0;
}
