#include "engine/render/FramePlan.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace eng {
namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool Contains(const PixelBox& outer, const PixelBox& inner) {
    return !inner.IsEmpty() && inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}
}  // namespace

const std::vector<PixelBox>& FramePlanner::Damage(const DrawList& list, const OutputMapping& mapping, bool full,
                                                  QuadCoverage& coverage, DamageOptions options) {
    constexpr long long kJoinSlack = 4096;
    const auto area = [](const PixelBox& b) { return static_cast<long long>(b.w) * b.h; };
    const std::vector<PixelBox>& found = damage_.Find(list, mapping, full);
    // What each item is drawn from and where; the last frame's become the ones before.
    std::swap(versions_, lastVersions_);
    std::swap(itemBoxes_, lastBoxes_);
    const std::size_t count = list.items.size();
    versions_.resize(count);
    itemBoxes_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Texture* texture = Texture::Get(list.items[i].texture);
        versions_[i] = texture ? texture->Version() : 0;
        itemBoxes_[i] = damage_.BoxOf(i);
    }
    const bool compare = options.skipUnchanged && hasLast_ && !full;
    // What this frame shows becomes the last frame's once its boxes are found.
    const auto remember = [&] {
        if (!options.skipUnchanged) return;
        lastItems_.assign(list.items.begin(), list.items.end());
        hasLast_ = true;
    };
    if (!options.join && !compare) {
        remember();
        return found;
    }
    boxes_.clear();
    const PixelBox whole{0, 0, mapping.width, mapping.height};
    for (const PixelBox& changed : found) {
        if (full) break;
        if (changed.x == whole.x && changed.y == whole.y && changed.w == whole.w && changed.h == whole.h) full = true;
        // A change hidden under an opaque item that stayed (a cloud drifting
        // behind the well) leaves the box as it was.
        if (compare && ShowsSame(list, changed, coverage)) continue;
        PixelBox box = changed;
        if (options.join) {
            // Each box costs a pass over the list, and a software GL pays
            // for every call as much as for thousands of pixels.
            for (std::size_t i = 0; i < boxes_.size();) {
                const PixelBox joined = Union(box, boxes_[i]);
                if (area(joined) > area(box) + area(boxes_[i]) + kJoinSlack) {
                    ++i;
                    continue;
                }
                box = joined;
                boxes_[i] = boxes_.back();
                boxes_.pop_back();
                i = 0;
            }
        }
        boxes_.push_back(box);
    }
    if (full) boxes_.assign(1, whole);
    remember();
    return boxes_;
}

std::size_t FramePlanner::TopCover(const std::vector<DrawItem>& items, const std::vector<std::uint32_t>& versions,
                                   const std::vector<PixelBox>& boxes, const PixelBox& box, QuadCoverage& coverage) {
    for (std::size_t i = items.size(); i-- > 0;) {
        if (Intersect(boxes[i], box).IsEmpty()) continue;
        if (Contains(coverage.CoveredPixels(items[i], i), box) && coverage.PaintsOpaque(items[i], versions[i], i, box))
            return i;
    }
    return kNone;
}

bool FramePlanner::ShowsSame(const DrawList& list, const PixelBox& box, QuadCoverage& coverage) {
    const std::size_t now = TopCover(list.items, versions_, itemBoxes_, box, coverage);
    if (now == kNone) return false;
    const std::size_t before = TopCover(lastItems_, lastVersions_, lastBoxes_, box, coverage);
    if (before == kNone) return false;
    // The items from the cover up that touch the box, pairwise the same.
    std::size_t i = now, j = before;
    for (;;) {
        while (i < list.items.size() && Intersect(itemBoxes_[i], box).IsEmpty()) ++i;
        while (j < lastItems_.size() && Intersect(lastBoxes_[j], box).IsEmpty()) ++j;
        if (i == list.items.size() || j == lastItems_.size()) return i == list.items.size() && j == lastItems_.size();
        if (versions_[i] != lastVersions_[j] || std::memcmp(&list.items[i], &lastItems_[j], sizeof(DrawItem)) != 0)
            return false;
        ++i;
        ++j;
    }
}

BoxPlan FramePlanner::PlanBox(const DrawList& list, const PixelBox& box, const PixelBox& inside,
                              QuadCoverage& coverage, BoxOptions options) {
    // The items that show in the box, bottom first; walking down from the
    // top, an opaque item hides those below it whose part of the box lies
    // within its own.
    layers_.clear();
    covers_.clear();
    batches_.clear();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const PixelBox area = Intersect(damage_.BoxOf(i), inside);
        if (!area.IsEmpty()) layers_.push_back({i, area, 0});
    }
    BoxPlan plan;
    plan.layers = &layers_;
    plan.batches = &batches_;
    bool bottomOpaque = false;
    for (std::size_t k = layers_.size(); k-- > 0;) {
        PlanLayer& layer = layers_[k];
        const auto within = [&layer](const PixelBox& cover) { return Contains(cover, layer.area); };
        if (std::any_of(covers_.begin(), covers_.end(), within)) {
            layer.batch = -1;
            continue;
        }
        const DrawItem& item = list.items[layer.item];
        const PixelBox cover = Intersect(coverage.CoveredPixels(item, layer.item), inside);
        if (cover.IsEmpty() || !coverage.PaintsOpaque(item, versions_[layer.item], layer.item, cover)) continue;
        if (options.hideCovered) covers_.push_back(cover);
        if (Contains(cover, inside)) {
            // Nothing under it shows, not even the clear colour within the screen.
            plan.bottom = k;
            bottomOpaque = true;
            plan.clear = !(inside.x == box.x && inside.y == box.y && inside.w == box.w && inside.h == box.h);
            break;
        }
    }
    if (options.batch && options.hideCovered) Batch(list, plan.bottom, bottomOpaque, coverage);
    return plan;
}

void FramePlanner::Batch(const DrawList& list, std::size_t bottom, bool bottomOpaque, QuadCoverage& coverage) {
    // Quads of one texture go out in one call where no quad drawn between
    // them overlaps them: a later quad joins the last call of its texture
    // unless a call after that one touches it.
    for (std::size_t k = bottom; k < layers_.size(); ++k) {
        PlanLayer& layer = layers_[k];
        if (layer.batch < 0) continue;
        const DrawItem& item = list.items[layer.item];
        const bool fill = coverage.DrawsAsFill(item);
        layer.batch = -1;
        // The opaque item under all others in the box needs no blending.
        const bool opaque = k == bottom && bottomOpaque;
        for (std::size_t b = batches_.size(); b-- > 0 && !fill && !opaque;) {
            PlanBatch& batch = batches_[b];
            if (!batch.fill && !batch.opaque && batch.texture == item.texture) {
                layer.batch = static_cast<int>(b);
                batch.spread = Union(batch.spread, layer.area);
                batch.last = k;
                break;
            }
            if (Intersect(batch.spread, layer.area).IsEmpty()) continue;
            const auto touches = [&](std::size_t m) {
                return layers_[m].batch == static_cast<int>(b) && !Intersect(layers_[m].area, layer.area).IsEmpty();
            };
            bool blocked = false;
            for (std::size_t m = batch.first; m <= batch.last && !blocked; ++m) blocked = touches(m);
            if (blocked) break;
        }
        if (layer.batch < 0) {
            layer.batch = static_cast<int>(batches_.size());
            batches_.push_back({item.texture, fill, opaque, layer.area, k, k});
        }
    }
}

}  // namespace eng
