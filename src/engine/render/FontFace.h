#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace eng {

class GlyphCache;

// A font that is not installed. The message names the Debian package to install.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A typeface named by a pattern the platform's font lookup reads ("Noto Sans",
// "Noto Sans CJK KR:bold", ":lang=ja"). It is looked up on first use and opened
// per pixel size on first use of that size; faces and their glyph caches belong
// to the current engine and live as long as it does, so labels (which never
// outlive their engine) may keep plain pointers to them.
class FontFace {
public:
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The one face for this pattern. `debianPackage` names the package that
    // provides it, for the warning when it is missing (guessed when empty).
    // `coverage` is a pattern of what a stand-in must cover when it
    // is missing (":lang=ja"); empty: any face will do.
    [[nodiscard]] static FontFace& Get(std::string_view pattern, std::string_view debianPackage = {},
                                       std::string_view coverage = {});
    // Noto Sans, the face of labels that name none.
    [[nodiscard]] static FontFace& Default();

    [[nodiscard]] const std::string& Pattern() const { return pattern_; }
    // Looks the face up through the platform once; fails, naming the package to
    // install, when there is no font of the asked family (or language).
    [[nodiscard]] const Status& Find();
    [[nodiscard]] bool IsAvailable() { return Find().ok(); }
    // The face text is drawn with: the asked one, or when it is missing the
    // face the platform offers for `coverage` (else any face), with a logged
    // warning naming the package to install. Fails only when the platform has
    // no face at all.
    [[nodiscard]] const Status& FindUsable();
    // The file of the usable face, or FontError when there is none.
    [[nodiscard]] const std::string& File();
    [[nodiscard]] int FaceIndex();

    // The glyphs at a pixel size (the em size in logical pixels), opened on
    // first use; the message says why when the face is missing or unreadable.
    [[nodiscard]] Result<GlyphCache*> Open(int pixelSize);
    // As Open, for layout code that cannot go on without it: FontError on failure.
    [[nodiscard]] GlyphCache& AtSize(int pixelSize);
    // Whether the font itself draws this code point (not a fallback box).
    [[nodiscard]] bool HasGlyph(char32_t codePoint);
    // Pen advance of one code point at a size, in logical pixels.
    [[nodiscard]] float Advance(char32_t codePoint, int pixelSize);
    // Width of one line of plain text (advances and kerning; no tags) at a size.
    [[nodiscard]] float MeasureWidth(std::string_view utf8, int pixelSize);

private:
    FontFace(std::string pattern, std::string package, std::string coverage);
    [[nodiscard]] Status Resolve();
    [[nodiscard]] Status ResolveStandIn();

    std::string pattern_;
    std::string package_;
    std::string coverage_;
    std::optional<Status> found_;   // the asked face; empty until looked up
    std::optional<Status> usable_;  // the asked face or its stand-in
    std::string file_;
    int faceIndex_ = 0;
    std::vector<std::pair<int, GlyphCache*>> sizes_;  // looked up without building a key
};

}  // namespace eng
