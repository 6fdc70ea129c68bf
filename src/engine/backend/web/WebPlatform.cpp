#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/backend/web/StbFontRasterizer.h"
#include "engine/backend/web/WebPage.h"

namespace eng {
namespace {


// The faces the page brings, by the family names the game asks for.
struct BundledFont {
    const char* family;
    const char* coverage;  // the language a stand-in is asked to cover
    const char* file;
};
constexpr BundledFont kFonts[] = {
    {"Noto Sans", "", "/fonts/NotoSans-Regular.ttf"},
    {"Noto Sans:bold", "", "/fonts/NotoSans-Bold.ttf"},
    {"Noto Sans CJK JP", ":lang=ja", "/fonts/NotoSansCJKjp-Regular.otf"},
    {"Noto Sans CJK SC", ":lang=zh-cn", "/fonts/NotoSansCJKsc-Regular.otf"},
    {"Noto Sans CJK KR", ":lang=ko", "/fonts/NotoSansCJKkr-Regular.otf"},
};

}  // namespace

WebPlatform::WebPlatform() = default;
WebPlatform::~WebPlatform() = default;

bool WebPlatform::StorageAvailable() { return vb_page_storage_ok() != 0; }

Status WebPlatform::WriteFileDurably(const std::string& path, std::string_view bytes) {
    // In the page's memory first, aside and renamed over, as on a disk; then
    // the whole folder goes to IndexedDB in one transaction.
    const std::string aside = path + ".new";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return Fail("cannot write " + aside);
    }
    std::error_code ec;
    std::filesystem::rename(aside, path, ec);
    if (ec) return Fail("cannot replace " + path + ": " + ec.message());
    FlushStorage();
    return Ok();
}

Result<std::unique_ptr<DataDirLock>> WebPlatform::LockDataDir(const std::string&) {
    // The page takes the origin's Web Lock before the game starts (a second
    // tab says why and waits), so holding it is the page's.
    return std::unique_ptr<DataDirLock>(std::make_unique<DataDirLock>());
}

Result<FontFile> WebPlatform::FindFont(std::string_view pattern) {
    for (const BundledFont& font : kFonts)
        if (pattern == font.family || (!pattern.empty() && pattern == font.coverage))
            return FontFile{font.file, 0, font.family, true};
    return Result<FontFile>::Fail("the page brings no font \"" + std::string(pattern) + "\"");
}

Result<FontFile> WebPlatform::FindStandInFont(std::string_view coverage) {
    for (const BundledFont& font : kFonts)
        if (!coverage.empty() && coverage == font.coverage) return FontFile{font.file, 0, font.family, true};
    // Noto Sans: the Latin, Greek and Cyrillic letters of every language table.
    return FontFile{kFonts[0].file, 0, kFonts[0].family, coverage.empty()};
}

std::unique_ptr<FontRasterizer> WebPlatform::MakeRasterizer() { return MakeStbFontRasterizer(); }

std::vector<std::string> WebPlatform::UserLanguages() {
    std::vector<std::string> out;
    if (std::string asked = PageParameter("lang"); !asked.empty()) out.push_back(asked);
    char buffer[1024];
    const int length = vb_page_languages(buffer, sizeof buffer);
    std::string list(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
    for (std::size_t start = 0; start < list.size();) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void WebPlatform::OpenUrl(const std::string& url) { vb_page_open_url(url.c_str()); }

double WebPlatform::NowSeconds() { return emscripten_get_now() / 1000.0; }

std::int64_t WebPlatform::WallClockSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool WebPlatform::HasThreads() { return false; }

std::unique_ptr<Worker> WebPlatform::StartWorker(std::string_view, std::function<void()>) { return nullptr; }

void WebPlatform::PollAppEvents(std::vector<AppEvent>& out) {
    int event = 0;
    while ((event = vb_page_take_app_event()) >= 0) out.push_back(static_cast<AppEvent>(event));
}

void WebPlatform::FlushStorage() { vb_page_flush_storage(); }

std::string PageParameter(const std::string& name) {
    char buffer[512];
    const int length = vb_page_parameter(name.c_str(), buffer, sizeof buffer);
    return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace eng
