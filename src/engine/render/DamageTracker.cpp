/*
 * Works out which boxes of the output differ between one frame's draw list and the next. Find
 * swaps the last placements aside, has Place give each item a key and a pixel box, then compares
 * the keys of both frames. Boxes of items whose keys do not pair up go through Add, either into a
 * list of merged boxes or onto a tile grid that EmitTiles turns into boxes. Each call's placements
 * are the baseline of the next, so frames must come in the order they are shown. The working
 * vectors are members and keep their capacity between frames.
 */
#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {
// Separate dirty rectangles kept before they are merged into one.
constexpr std::size_t kMaxDirty = 24;
// On a grid, the share of tiles marked (in quarters) above which the whole output is redrawn.
constexpr std::size_t kWholeQuarters = 3;
// The filter of changed hashes: a bit for each value of a hash's top bits.
constexpr int kFilterBits = 10;
// 1024 bits, held in 16 words of 64.
constexpr std::size_t kFilterWords = (std::size_t{1} << kFilterBits) / 64;

// Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
std::uint32_t ToByte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Mixes in one byte at a time, so order matters; passing an earlier result as `h` chains several
// blocks into one hash.
std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
}  // namespace

// Boxes that lie apart give a size of 0, never a negative one: x ranges 0 to 10 and 20 to 30 give
// x0 = 20, x1 = 10 and w = 0.
PixelBox Intersect(PixelBox a, PixelBox b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An empty box still counts by its corner, so a default box would stretch the result to the
// origin.
PixelBox Union(PixelBox a, PixelBox b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
}

bool Touches(PixelBox a, PixelBox b) {
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

// The smaller ratio wins, so the whole screen fits: 1080 x 2400 gives scale min(1, 1.25) = 1 and
// offsetY = (2400 - 1920) / 2 = 240.
OutputMapping OutputMapping::Fit(int width, int height) {
    OutputMapping m;
    m.width = width;
    m.height = height;
    m.scale = std::min(static_cast<float>(width) / Camera::kScreenWidth,
                       static_cast<float>(height) / Camera::kScreenHeight);
    m.offsetX = std::floor((static_cast<float>(width) - Camera::kScreenWidth * m.scale) * 0.5f);
    m.offsetY = std::floor((static_cast<float>(height) - Camera::kScreenHeight * m.scale) * 0.5f);
    return m;
}

PixelBox OutputMapping::Screen() const {
    return {static_cast<int>(offsetX), static_cast<int>(offsetY),
            static_cast<int>(std::lround(Camera::kScreenWidth * scale)),
            static_cast<int>(std::lround(Camera::kScreenHeight * scale))};
}

// Floats go in as bytes, so 0 and -0 differ; that costs a redraw but misses no change. The mapping
// can stay out of the key because Find redraws everything when it changes.
std::uint64_t DamageTracker::ExactKey(const DrawItem& item, std::uint32_t version, const OutputMapping&) {
    return Hash(&version, sizeof version, Hash(&item, sizeof item));
}

// Find must have swapped the previous frame into lastPlaced_ first: lastItems_[i] and
// lastPlaced_[i] describe the same item until lastItems_ is replaced at the end.
void DamageTracker::Place(const DrawList& list, bool reuse) {
    placed_.clear();
    // Room to spare, so a list that grows in play does not reallocate the
    // per-item lists every few frames.
    const std::size_t count = list.items.size();
    for (std::vector<std::uint64_t>* keys : {&sortedNow_, &sortedLast_})
        if (keys->capacity() < count) keys->reserve(count * 2);
    if (changed_.capacity() < count * 2) changed_.reserve(count * 4);
    if (placed_.capacity() < count) placed_.reserve(count * 2);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        const Texture* texture = Texture::Get(item.texture);
        const std::uint32_t version = texture ? texture->Version() : 0;
        // An item as it was at its place in the last frame keeps its key and box.
        if (reuse && i < lastItems_.size() && lastPlaced_[i].version == version &&
            std::memcmp(&lastItems_[i], &item, sizeof item) == 0) {
            placed_.push_back(lastPlaced_[i]);
            continue;
        }
        Placed& p = placed_.emplace_back();
        p.version = version;
        p.hash = key_(item, version, mapping_);
        // The bounds start inverted, so the first corner sets all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec2& c : item.corners) {
            const float x = mapping_.offsetX + c.x * mapping_.scale, y = mapping_.offsetY + c.y * mapping_.scale;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        // One pixel is added on each side beyond the rounded bounds, then the box is clipped to
        // the output: x from 10.2 to 20.6 gives 9 to 22. An item well outside ends up with an
        // empty box, which Add drops.
        const int bx0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int by0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int bx1 = std::min(mapping_.width, static_cast<int>(std::ceil(x1)) + 1);
        const int by1 = std::min(mapping_.height, static_cast<int>(std::ceil(y1)) + 1);
        p.box = {bx0, by0, std::max(0, bx1 - bx0), std::max(0, by1 - by0)};
    }
    // Room to grow, as a list that grows item by item would otherwise reallocate each time.
    if (lastItems_.capacity() < list.items.size()) lastItems_.reserve(list.items.size() * 2);
    lastItems_.assign(list.items.begin(), list.items.end());
}

void DamageTracker::Add(PixelBox box) {
    if (box.IsEmpty()) return;
    if (tile_ > 0) {
        // The last pixel inside is Right() - 1: with tiles of 32, a box from 30 to 64 marks
        // columns 0 and 1, not 2.
        const int c1 = std::min(tileCols_ - 1, (box.Right() - 1) / tile_);
        const int r1 = std::min(tileRows_ - 1, (box.Bottom() - 1) / tile_);
        for (int r = box.y / tile_; r <= r1; ++r)
            for (int c = box.x / tile_; c <= c1; ++c) tiles_[static_cast<std::size_t>(r * tileCols_ + c)] = 1;
        return;
    }
    // A merged box has grown and may reach boxes it missed before, so the scan starts again from
    // the front. When it ends, the box touches none of those left.
    for (std::size_t i = 0; i < dirty_.size();) {
        if (Touches(dirty_[i], box)) {
            box = Union(box, dirty_[i]);
            dirty_[i] = dirty_.back();
            dirty_.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    dirty_.push_back(box);
}

void DamageTracker::EmitTiles() {
    std::size_t marked = 0;
    for (const std::uint8_t t : tiles_) marked += t;
    // With 100 tiles, 76 marked ones give the whole output (304 > 300) and 75 do not.
    if (marked * 4 > tiles_.size() * kWholeQuarters) {
        dirty_.assign(1, PixelBox{0, 0, mapping_.width, mapping_.height});
        return;
    }
    // Boxes reaching down to the row above, left to right.
    open_.clear();
    for (int r = 0; r < tileRows_; ++r) {
        // These are indexes into dirty_, not pointers, since push_back can move the boxes.
        nextOpen_.clear();
        const std::uint8_t* row = tiles_.data() + static_cast<std::ptrdiff_t>(r) * tileCols_;
        const int y = r * tile_, bottom = std::min(mapping_.height, y + tile_);
        // Runs and open boxes both go left to right, so k never has to step back within a row.
        std::size_t k = 0;
        for (int c = 0; c < tileCols_;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < tileCols_ && row[c]) ++c;
            const int x = c0 * tile_, w = std::min(mapping_.width, c * tile_) - x;
            while (k < open_.size() && dirty_[open_[k]].x < x) ++k;
            // Only a run with the same left edge and width extends the box above; any other starts
            // a new box. With tiles of 32, columns 2 to 4 marked in rows 0 and 1 become one box at
            // 64, 0 of 96 x 64.
            if (k < open_.size() && dirty_[open_[k]].x == x && dirty_[open_[k]].w == w) {
                PixelBox& above = dirty_[open_[k]];
                above.h = bottom - above.y;
                nextOpen_.push_back(open_[k]);
            } else {
                dirty_.push_back({x, y, w, bottom - y});
                nextOpen_.push_back(dirty_.size() - 1);
            }
        }
        // A box that this row did not extend drops out here, so it cannot grow across a gap later.
        std::swap(open_, nextOpen_);
    }
}

// The returned vector is a member, and the next call overwrites its contents.
const std::vector<PixelBox>& DamageTracker::Find(const DrawList& list, const OutputMapping& mapping, bool full) {
    std::swap(placed_, lastPlaced_);
    if (!(mapping == mapping_)) full = true;
    mapping_ = mapping;
    // Kept keys and boxes hold only for the mapping and key function they were made with, so a new
    // mapping or a reset hasLast_ places every item afresh.
    Place(list, hasLast_ && !full);
    dirty_.clear();
    const Color& bg = list.clearColor;
    const std::uint32_t clear = 0xFF000000u | (ToByte(bg.r) << 16) | (ToByte(bg.g) << 8) | ToByte(bg.b);
    // The colour is compared after rounding to bytes, so a change too small to alter the pixel
    // redraws nothing. hasLast_ must still tell of the previous call here, so it is set
    // afterwards.
    full = full || !hasLast_ || clear != lastClear_;
    lastClear_ = clear;
    hasLast_ = true;
    bool sameOrder = placed_.size() == lastPlaced_.size();
    // Equal keys at every place leave dirty_ empty, unless a full redraw is due.
    for (std::size_t i = 0; i < placed_.size() && sameOrder; ++i) sameOrder = placed_[i].hash == lastPlaced_[i].hash;
    if (!full && !sameOrder) {
        // What appeared and what went away, whatever its place in the list.
        // The runs both lists start and end with are the same items in
        // both, so only what lies between them is sorted and compared.
        std::size_t head = 0, tail = 0;
        const std::size_t shorter = std::min(placed_.size(), lastPlaced_.size());
        while (head < shorter && placed_[head].hash == lastPlaced_[head].hash) ++head;
        // The tail may not run into the head, or an item would count twice: A A after A gives head
        // 1 and tail 0, leaving one A as new.
        while (tail < shorter - head &&
               placed_[placed_.size() - 1 - tail].hash == lastPlaced_[lastPlaced_.size() - 1 - tail].hash)
            ++tail;
        sortedNow_.clear();
        sortedLast_.clear();
        for (std::size_t i = head; i + tail < placed_.size(); ++i) sortedNow_.push_back(placed_[i].hash);
        for (std::size_t i = head; i + tail < lastPlaced_.size(); ++i) sortedLast_.push_back(lastPlaced_[i].hash);
        std::sort(sortedNow_.begin(), sortedNow_.end());
        std::sort(sortedLast_.begin(), sortedLast_.end());
        // Overlapping items may now cover each other differently, and no key tells where, so the
        // whole output is redrawn.
        if (sortedNow_ == sortedLast_) {
            full = true;  // the same items in another order
        } else {
            // Hashes whose count differs between the frames, by a walk of both sorted lists.
            changed_.clear();
            if (tile_ > 0) {
                // Rounds up so that a cut-off tile at the edge counts: 1080 pixels in tiles of 64
                // make 17 columns.
                tileCols_ = (mapping_.width + tile_ - 1) / tile_;
                tileRows_ = (mapping_.height + tile_ - 1) / tile_;
                tiles_.assign(static_cast<std::size_t>(tileCols_) * static_cast<std::size_t>(tileRows_), 0);
            }
            std::size_t a = 0, b = 0;
            // Now 3 5 5 and last 3 5 7 leave 5 and 7. They come out ascending, as the binary
            // search below needs.
            while (a < sortedNow_.size() || b < sortedLast_.size()) {
                if (b == sortedLast_.size() || (a < sortedNow_.size() && sortedNow_[a] < sortedLast_[b])) {
                    changed_.push_back(sortedNow_[a++]);
                } else if (a == sortedNow_.size() || sortedLast_[b] < sortedNow_[a]) {
                    changed_.push_back(sortedLast_[b++]);
                } else {
                    ++a;
                    ++b;
                }
            }
            // A bit per hash's top bits first: most items did not change, and
            // most of those are told so without a search.
            std::array<std::uint64_t, kFilterWords> filter{};
            // A clear bit proves that a hash did not change; a set one may belong to another hash
            // with the same top bits, so the search decides.
            const auto bit = [](std::uint64_t hash) { return hash >> (64 - kFilterBits); };
            for (const std::uint64_t hash : changed_) filter[bit(hash) / 64] |= std::uint64_t{1} << (bit(hash) % 64);
            // Both frames count: a new item's box has to be drawn, and the box of one that went
            // away has to be painted over.
            for (const std::vector<Placed>* frame : {&placed_, &lastPlaced_})
                for (const Placed& p : *frame)
                    if ((filter[bit(p.hash) / 64] >> (bit(p.hash) % 64) & 1u) &&
                        std::binary_search(changed_.begin(), changed_.end(), p.hash))
                        Add(p.box);
            if (tile_ > 0) EmitTiles();
            else if (dirty_.size() > kMaxDirty) {
                PixelBox all = dirty_[0];
                for (const PixelBox& box : dirty_) all = Union(all, box);
                dirty_.assign(1, all);
            }
        }
    }
    if (full) dirty_.assign(1, PixelBox{0, 0, mapping_.width, mapping_.height});
    return dirty_;
}

}  // namespace eng
