// The services tool on a store the game left: printing, a saved game's bytes
// out and in, and a reset.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "progress/SaveFileStore.h"
#include "progress/TempFolder.h"
#include "services/ServicesStore.h"

namespace {

// Runs the tool through the shell and returns its exit code, or -1 if it did not exit normally.
// Standard output is appended to out when given; standard error is dropped.
int Tool(const std::string& args, std::string* out = nullptr) {
    FILE* pipe = popen((std::string(VB_SERVICES_TOOL_PATH) + " " + args + " 2>/dev/null").c_str(), "r");
    char buffer[4096];
    // Reads to the end even without out, so the tool can't stall on a full pipe or fail by writing
    // to a closed one.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        if (out) out->append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ServicesToolTest, PrintsExportsImportsAndResetsTheStore) {
    TempFolder folder;
    // Exit code 1 means the request could not be carried out; 2, further down, means the arguments
    // were wrong.
    EXPECT_EQ(Tool(folder.Path()), 1);  // no store yet
    {
        // The enclosing block destroys this store before the tool opens the same file from its own
        // process.
        auto store = svc::ServicesStore::Open(folder.File("services.sqlite3"), AchievementCatalog(), "ada");
        ASSERT_TRUE(store);
        ASSERT_TRUE((*store)->AddScore(GPGSIds::leaderboard_vitrell_blocks, 1100, 5));
        ASSERT_TRUE((*store)->Increment(GPGSIds::achievement_clear_4_lines_10_times, 3, 5));
        ASSERT_TRUE((*store)->CommitSaved("VitrellBlocksSave", 0, {"Last save", 60}, {1, 2, 3}, 5));
    }
    std::string text;
    ASSERT_EQ(Tool(folder.Path(), &text), 0);
    EXPECT_NE(text.find("player: ada"), std::string::npos);
    EXPECT_NE(text.find("achievement_clear_4_lines_10_times  3 / 10  locked"), std::string::npos) << text;

    ASSERT_EQ(Tool(folder.Path() + " export VitrellBlocksSave " + folder.File("out.bin")), 0);
    EXPECT_EQ(ReadBytes(folder.File("out.bin")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(Tool(folder.Path() + " export Missing " + folder.File("x.bin")), 1);
    WriteBytes(folder.File("in.bin"), {9, 8});
    // Replaces the three stored bytes with two, which the JSON below reports as a size of 2.
    ASSERT_EQ(Tool(folder.Path() + " import VitrellBlocksSave " + folder.File("in.bin")), 0);
    ASSERT_EQ(Tool(folder.Path() + " player grace"), 0);

    std::string json;
    ASSERT_EQ(Tool(folder.Path() + " json", &json), 0);
    const auto d = nlohmann::json::parse(json);
    EXPECT_EQ(d["player"], "grace");
    EXPECT_EQ(d["leaderboardBest"], 1100);
    EXPECT_EQ(d["achievements"]["achievement_clear_4_lines_10_times"]["steps"], 3);
    ASSERT_EQ(d["savedGames"].size(), 1u);
    EXPECT_EQ(d["savedGames"][0]["bytes"], 2);
    EXPECT_EQ(d["savedGames"][0]["playedTime"], 60);  // an import keeps the played time

    ASSERT_EQ(Tool(folder.Path() + " reset"), 0);
    // Tool appends, so without this the second document would follow the first and the parse would
    // fail.
    json.clear();
    ASSERT_EQ(Tool(folder.Path() + " json", &json), 0);
    const auto empty = nlohmann::json::parse(json);
    // With no runs left the best is null rather than 0.
    EXPECT_TRUE(empty["leaderboardBest"].is_null());
    EXPECT_TRUE(empty["savedGames"].empty());
    EXPECT_EQ(Tool(folder.Path() + " frobnicate"), 2);
}

// Checks the exit code and then the stored size, since a refused import must leave the earlier
// three bytes in place.
TEST(ServicesToolTest, AnImportLargerThanTheGameReadsIsRefusedBeforeTheStoreIsTouched) {
    TempFolder folder;
    {
        auto store = svc::ServicesStore::Open(folder.File("services.sqlite3"), AchievementCatalog(), "ada");
        ASSERT_TRUE(store);
        ASSERT_TRUE((*store)->CommitSaved("VitrellBlocksSave", 0, {"Last save", 60}, {1, 2, 3}, 5));
    }
    // Sparse files: the sizes cost no disk.
    const auto sized = [&](const std::string& name, std::uintmax_t bytes) {
        const std::string path = folder.File(name);
        WriteBytes(path, {});
        // Growing an empty file this way fills it with zeros up to the wanted size.
        std::filesystem::resize_file(path, bytes);
        return path;
    };
    struct Case {
        const char* name;
        std::string file;
        int exitCode;
        // 3 is the size of the save committed above, so it stands for "unchanged".
        std::size_t bytesAfter;
    };
    // The passing case comes last because the cases share one store, and it replaces the
    // three-byte save that the others expect. The endless input has no end to wait for, so the
    // read itself has to be bounded; the second size, 2147483649 bytes, is past what a signed
    // 32-bit number holds.
    const Case cases[] = {
        {"an endless input", "/dev/zero", 1, 3},
        {"over 2 GiB", sized("huge.bin", (std::uintmax_t{1} << 31) + 1), 1, 3},
        {"one byte over the limit", sized("over.bin", SaveFileStore::READ_LIMIT + 1), 1, 3},
        {"a missing file", folder.File("missing.bin"), 1, 3},
        {"exactly the limit", sized("limit.bin", SaveFileStore::READ_LIMIT), 0, SaveFileStore::READ_LIMIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tool(folder.Path() + " import VitrellBlocksSave " + c.file), c.exitCode);
        std::string json;
        ASSERT_EQ(Tool(folder.Path() + " json", &json), 0);
        const auto d = nlohmann::json::parse(json);
        ASSERT_EQ(d["savedGames"].size(), 1u);
        EXPECT_EQ(d["savedGames"][0]["bytes"], c.bytesAfter);
    }
}

// The quotes make the shell pass an empty argument; without them the folder would be missing
// altogether.
TEST(ServicesToolTest, AnEmptyDataFolderIsRefused) {
    // It would name a store in the filesystem's root.
    EXPECT_EQ(Tool("''"), 2);
    EXPECT_EQ(Tool("'' reset"), 2);
    // The input is readable and empty, so the refusal comes from the folder and not from the file.
    EXPECT_EQ(Tool("'' import VitrellBlocksSave /dev/null"), 2);
}

}  // namespace
