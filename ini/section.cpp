#include "ini/section.h"

#include <algorithm>

#include "framework/cp1250.h"
#include "ini/line_parts.h"

namespace ini {

int CompareKeys(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ua = framework::cp1250::Upper(a[i]);
        const unsigned char ub = framework::cp1250::Upper(b[i]);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::vector<tDaneSekcji::KeyEntry>::const_iterator tDaneSekcji::LowerBound(std::string_view key) const {
    return std::lower_bound(keys_.begin(), keys_.end(), key, [this](const KeyEntry& entry, std::string_view k) {
        return CompareKeys(KeyOf(entry), k) < 0;
    });
}

int tDaneSekcji::IndexOfKey(std::string_view key) const {
    const auto it = LowerBound(key);
    if (it == keys_.end() || CompareKeys(KeyOf(*it), key) != 0) return -1;
    return static_cast<int>(it->position);
}

int tDaneSekcji::AddLine(std::string_view line) {
    const std::string_view key = NamePart(line);
    const auto it = LowerBound(key);
    if (it != keys_.end() && CompareKeys(KeyOf(*it), key) == 0) {
        const int q = static_cast<int>(it->position);
        ReplaceWithCopy(q, line);
        return q;
    }
    const auto at = it - keys_.begin();
    const int p = AppendCopy(line);
    keys_.insert(keys_.begin() + at, KeyEntry{static_cast<uint32_t>(p), static_cast<uint32_t>(key.size())});
    return p;
}

void tDaneSekcji::AddLines(std::span<const std::string_view> lines, const std::shared_ptr<const std::string>& text) {
    if (lines.empty()) return;
    // The new lines ordered by key, then by place: each run of one key is a group whose
    // first line gives the place and whose last line gives the text.
    struct Item {
        std::string_view key;
        uint32_t index;
    };
    std::vector<Item> items(lines.size());
    for (uint32_t i = 0; i < items.size(); ++i) items[i] = Item{NamePart(lines[i]), i};
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int c = CompareKeys(a.key, b.key);
        return c != 0 ? c < 0 : a.index < b.index;
    });

    // lastOf[first line of a new key] = last line of that key; other entries stay -1.
    constexpr uint32_t kNone = static_cast<uint32_t>(-1);
    std::vector<uint32_t> lastOf(lines.size(), kNone);
    size_t freshKeys = 0;
    for (size_t g = 0; g < items.size();) {
        size_t end = g + 1;
        while (end < items.size() && CompareKeys(items[g].key, items[end].key) == 0) ++end;
        const uint32_t first = items[g].index, last = items[end - 1].index;
        const int existing = keys_.empty() ? -1 : IndexOfKey(items[g].key);
        if (existing >= 0) {
            ReplaceWithCopy(existing, lines[last]);
        } else {
            lastOf[first] = last;
            items[freshKeys++] = items[g];  // the new keys, still in key order
        }
        g = end;
    }
    if (freshKeys == 0) return;

    // New keys are appended in the order of their first line.
    std::vector<uint32_t> positionOf(lines.size(), kNone);
    ReserveLines(static_cast<size_t>(Count()) + freshKeys);
    for (uint32_t i = 0; i < lines.size(); ++i) {
        if (lastOf[i] == kNone) continue;
        const std::string_view line = lines[lastOf[i]];
        positionOf[i] = static_cast<uint32_t>(text ? AppendShared(line, text) : AppendCopy(line));
    }

    const size_t oldSize = keys_.size();
    keys_.reserve(oldSize + freshKeys);
    for (size_t i = 0; i < freshKeys; ++i)
        keys_.push_back(KeyEntry{positionOf[items[i].index], static_cast<uint32_t>(items[i].key.size())});
    if (oldSize > 0)
        std::inplace_merge(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(oldSize), keys_.end(),
                           [this](const KeyEntry& a, const KeyEntry& b) { return CompareKeys(KeyOf(a), KeyOf(b)) < 0; });
}

}  // namespace ini
