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
        Put(q, std::string(line));
        return q;
    }
    const auto at = it - keys_.begin();
    const int p = Add(std::string(line));
    keys_.insert(keys_.begin() + at, KeyEntry{static_cast<uint32_t>(p), static_cast<uint32_t>(key.size())});
    return p;
}

void tDaneSekcji::AddLines(std::span<const std::string_view> lines) {
    if (lines.empty()) return;
    // Group the new lines by key (stable, so each group is in file order): the first of
    // a group gives the place, the last its text.
    std::vector<uint32_t> order(lines.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    auto keyOf = [&lines](uint32_t i) { return NamePart(lines[i]); };
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return CompareKeys(keyOf(a), keyOf(b)) < 0; });

    struct Group {
        uint32_t first, last;
    };
    std::vector<Group> fresh;  // keys not in the section yet, in key order
    for (size_t g = 0; g < order.size();) {
        size_t end = g + 1;
        while (end < order.size() && CompareKeys(keyOf(order[g]), keyOf(order[end])) == 0) ++end;
        const Group group{order[g], order[end - 1]};
        const int existing = keys_.empty() ? -1 : IndexOfKey(keyOf(group.first));
        if (existing >= 0)
            Put(existing, std::string(lines[group.last]));
        else
            fresh.push_back(group);
        g = end;
    }
    if (fresh.empty()) return;

    // New keys are appended in the order of their first line.
    std::vector<uint32_t> byPlace(fresh.size());
    for (uint32_t i = 0; i < byPlace.size(); ++i) byPlace[i] = i;
    std::sort(byPlace.begin(), byPlace.end(),
              [&fresh](uint32_t a, uint32_t b) { return fresh[a].first < fresh[b].first; });
    std::vector<uint32_t> positionOf(fresh.size());
    Reserve(static_cast<size_t>(Count()) + fresh.size());
    for (uint32_t i : byPlace) positionOf[i] = static_cast<uint32_t>(Add(std::string(lines[fresh[i].last])));

    const size_t oldSize = keys_.size();
    keys_.reserve(oldSize + fresh.size());
    for (uint32_t i = 0; i < fresh.size(); ++i)
        keys_.push_back(KeyEntry{positionOf[i], static_cast<uint32_t>(keyOf(fresh[i].first).size())});
    std::inplace_merge(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(oldSize), keys_.end(),
                       [this](const KeyEntry& a, const KeyEntry& b) { return CompareKeys(KeyOf(a), KeyOf(b)) < 0; });
}

}  // namespace ini
