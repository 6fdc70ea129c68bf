// Writes and reads save records in the game's format, for the
// interoperability test and for looking into a player's save file.
//
//   vb-save-tool write VALUES OUT     the record described by VALUES
//   vb-save-tool cloud VALUES OUT     the same as the cloud payload (whole buffer)
//   vb-save-tool read FILE            prints the record in FILE as VALUES text
//
// VALUES text: one "name=value" line per field, in the record's order; bools
// as true/false, levelTime as the 8 hex digits of its bits, the piece arrays
// as "a,b", gameField as "none" or "ROWSxCOLS:" and the cells row by row.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "progress/VitrellBlocksSave.h"

namespace {

// Splits at the commas and converts each part, so "3,5" gives {3, 5} and empty text gives an empty
// vector. An empty or non-numeric part makes std::stoi throw, which main reports as bad values.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(std::stoi(part));
    return out;
}

// Gathers the lines in a map before it fills r, so their order in the file doesn't matter, unknown
// names are ignored and the last of a repeated name wins. It returns false only when the file
// can't be opened; a missing name or a bad number throws from at() or the std::sto functions, and
// r may then be partly filled.
bool Parse(const std::string& path, VitrellBlocksSave& r) {
    std::ifstream in(path);
    if (!in) return false;
    std::map<std::string, std::string> v;
    for (std::string line; std::getline(in, line);) {
        // The first '=' is the split, so a value may contain more of them; a line without one is
        // skipped.
        const auto eq = line.find('=');
        if (eq != std::string::npos) v[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // Exactly "true" counts as true and other text as false, but a missing name still throws.
    const auto flag = [&](const char* name) { return v.at(name) == "true"; };
    r.languageId = std::stoi(v.at("languageId"));
    r.soundState = std::stoi(v.at("soundState"));
    r.highscore = std::stoi(v.at("highscore"));
    r.maxLinesRemoved = std::stoi(v.at("maxLinesRemoved"));
    r.resendScoreOnSignIn = flag("resendScoreOnSignIn");
    r.tutorialShown = flag("tutorialShown");
    r.score = std::stoi(v.at("score"));
    r.linesRemoved = std::stoi(v.at("linesRemoved"));
    // The hex digits are taken as a bit pattern and copied in unchanged, so the value never passes
    // through decimal text and can't be rounded. Print does the reverse.
    const auto bits = static_cast<std::uint32_t>(std::stoul(v.at("levelTime"), nullptr, 16));
    std::memcpy(&r.levelTime, &bits, sizeof bits);
    r.speedLevel = std::stoi(v.at("speedLevel"));
    const auto queue = Numbers(v.at("queueTetrominoData"));
    const auto active = Numbers(v.at("activeTetrominoData"));
    // at() makes a list with fewer than two numbers throw instead of reading past its end; numbers
    // after the second are ignored.
    r.queueTetrominoData = {queue.at(0), queue.at(1)};
    r.activeTetrominoData = {active.at(0), active.at(1)};
    const std::string& well = v.at("gameField");
    // For "none" the field keeps what r came in with, which from main is a newly made record's
    // value.
    if (well != "none") {
        const auto x = well.find('x'), colon = well.find(':');
        // With "2x3:..." x is 1 and colon is 3, so rows comes from "2" and cols from the one
        // character between them, "3".
        const int rows = std::stoi(well.substr(0, x)), cols = std::stoi(well.substr(x + 1, colon - x - 1));
        const auto cells = Numbers(well.substr(colon + 1));
        IntMatrix m(rows, cols);
        // Cells are stored row by row: in a 2x3 field cell (1, 2) is number 1 * 3 + 2 = 5, the
        // last of six. Too few cells throw from at().
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) m(i, j) = cells.at(static_cast<std::size_t>(i * cols + j));
        r.gameField = m;
    }
    r.saveTime = std::stoll(v.at("saveTime"));
    return true;
}

// Prints the names and notations that Parse looks up, so the output of read can be saved and
// passed back to write. A new field has to be added to both.
void Print(const VitrellBlocksSave& r) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &r.levelTime, sizeof bits);
    // Eight digits and the terminating null; %08x pads with zeros, so small bit patterns keep the
    // full width.
    char levelTime[9];
    std::snprintf(levelTime, sizeof levelTime, "%08x", bits);
    std::cout << "languageId=" << r.languageId << "\nsoundState=" << r.soundState << "\nhighscore=" << r.highscore
              << "\nmaxLinesRemoved=" << r.maxLinesRemoved
              << "\nresendScoreOnSignIn=" << (r.resendScoreOnSignIn ? "true" : "false")
              << "\ntutorialShown=" << (r.tutorialShown ? "true" : "false") << "\nscore=" << r.score
              << "\nlinesRemoved=" << r.linesRemoved << "\nlevelTime=" << levelTime << "\nspeedLevel=" << r.speedLevel
              << "\nqueueTetrominoData=" << r.queueTetrominoData[0] << "," << r.queueTetrominoData[1]
              << "\nactiveTetrominoData=" << r.activeTetrominoData[0] << "," << r.activeTetrominoData[1]
              << "\ngameField=";
    if (!r.gameField) {
        std::cout << "none";
    } else {
        std::cout << r.gameField->Rows() << "x" << r.gameField->Cols() << ":";
        // i + j is 0 only at cell (0, 0), so a comma goes before each cell except the first.
        for (int i = 0; i < r.gameField->Rows(); ++i)
            for (int j = 0; j < r.gameField->Cols(); ++j)
                std::cout << (i + j > 0 ? "," : "") << (*r.gameField)(i, j);
    }
    std::cout << "\nsaveTime=" << r.saveTime << "\n";
}

int Usage() {
    std::cerr << "usage: vb-save-tool write|cloud VALUES OUT | vb-save-tool read FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string verb = argv[1];
    const VitrellBlocksSaveFormat format;
    if (verb == "read" && argc == 3) {
        std::ifstream in(argv[2], std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto read = format.Deserialize(bytes);
        if (!read) {
            std::cerr << argv[2] << ": " << read.error() << "\n";
            return 1;
        }
        Print(*read);
        return 0;
    }
    if ((verb == "write" || verb == "cloud") && argc == 4) {
        VitrellBlocksSave record;
        try {
            // Values are parsed before OUT is opened, so a failure here leaves an existing output
            // file as it was. Both kinds of failure exit with 2, the unreadable file by way of
            // Usage.
            if (!Parse(argv[2], record)) return Usage();
        } catch (const std::exception& e) {
            std::cerr << argv[2] << ": bad values (" << e.what() << ")\n";
            return 2;
        }
        const SerializedRecord s = format.Serialize(record);
        // The buffer can be longer than the record in it: write stops after s.length bytes, while
        // cloud also keeps what follows up to the end of the buffer.
        const std::size_t length = verb == "cloud" ? s.buffer.size() : s.length;
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(s.buffer.data()), static_cast<std::streamsize>(length));
        return out ? 0 : 1;
    }
    return Usage();
}
