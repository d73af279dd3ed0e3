#include "ini/section.h"

#include <algorithm>

#include "framework/cp1250.h"
#include "ini/line_parts.h"

namespace ini {
namespace {

namespace cp = framework::cp1250;

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && cp::Upper(a[i]) != cp::Upper(b[i])) return false;
    return true;
}

// FNV-1a over the upper-cased bytes: keys equal in any letter case hash alike.
uint32_t KeyHash(std::string_view key) {
    uint32_t hash = 2166136261u;
    for (const char c : key) hash = (hash ^ cp::Upper(c)) * 16777619u;
    return hash;
}

// Open addressing over line numbers, each slot with its key's hash so that most probes
// compare no text; reused by every batch of the thread, so that a batch of up to 32,768
// lines allocates nothing once the table has grown to its size.
class KeyTable {
public:
    static constexpr uint32_t kEmpty = static_cast<uint32_t>(-1);
    void Reset(size_t keys) {
        size_t size = 16;
        while (size < 2 * keys) size *= 2;
        if (slots_.size() < size) slots_.resize(size);
        std::fill_n(slots_.begin(), size, Slot{0, kEmpty});
        mask_ = size - 1;
    }
    // The line number in the slot of key (per sameKeyAt), or kEmpty in the free slot
    // where it would go; a line number written there is the key's.
    template <class SameKeyAt>
    uint32_t& Find(std::string_view key, const SameKeyAt& sameKeyAt) {
        const uint32_t hash = KeyHash(key);
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.line == kEmpty) {
                slot.hash = hash;
                return slot.line;
            }
            if (slot.hash == hash && sameKeyAt(slot.line, key)) return slot.line;
        }
    }
    // A table grown for a very large section is not kept for the rest of the program.
    void Trim() {
        if (slots_.size() > kKeptSlots) std::vector<Slot>().swap(slots_);
    }
private:
    static constexpr size_t kKeptSlots = 1 << 16;
    struct Slot {
        uint32_t hash;
        uint32_t line;
    };
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

}  // namespace

int CompareKeys(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ua = cp::Upper(a[i]);
        const unsigned char ub = cp::Upper(b[i]);
        if (ua != ub) return ua < ub ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

const std::vector<tDaneSekcji::KeyEntry>& tDaneSekcji::Keys() const {
    if (indexed_) return keys_;
    keys_.clear();
    keys_.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        keys_.push_back(KeyEntry{static_cast<uint32_t>(i), static_cast<uint32_t>(NamePart((*this)[i]).size())});
    std::sort(keys_.begin(), keys_.end(),
              [this](const KeyEntry& a, const KeyEntry& b) { return CompareKeys(KeyOf(a), KeyOf(b)) < 0; });
    indexed_ = true;
    return keys_;
}

std::vector<tDaneSekcji::KeyEntry>::const_iterator tDaneSekcji::LowerBound(std::string_view key) const {
    const std::vector<KeyEntry>& keys = Keys();
    return std::lower_bound(keys.begin(), keys.end(), key, [this](const KeyEntry& entry, std::string_view k) {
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
    const auto at = it - keys_.cbegin();
    const int p = AppendCopy(line);
    keys_.insert(keys_.begin() + at, KeyEntry{static_cast<uint32_t>(p), static_cast<uint32_t>(key.size())});
    return p;
}

void tDaneSekcji::AddLines(std::span<const std::string_view> lines, const std::shared_ptr<const std::string>& text) {
    if (lines.empty()) return;
    // Slots hold line numbers: below Count() a line of the section, from Count() on an
    // entry of fresh, the lines of new keys in the order of their first line, each
    // holding the last text of its key.
    thread_local KeyTable table;
    thread_local std::vector<std::string_view> fresh;
    const uint32_t existing = static_cast<uint32_t>(Count());
    fresh.clear();
    table.Reset(existing + lines.size());
    auto lineAt = [this, existing](uint32_t n) { return n < existing ? (*this)[static_cast<int>(n)] : fresh[n - existing]; };
    auto sameKeyAt = [&lineAt](uint32_t n, std::string_view key) { return SameKey(NamePart(lineAt(n)), key); };
    for (uint32_t i = 0; i < existing; ++i) table.Find(NamePart((*this)[static_cast<int>(i)]), sameKeyAt) = i;
    for (const std::string_view line : lines) {
        uint32_t& slot = table.Find(NamePart(line), sameKeyAt);
        if (slot == KeyTable::kEmpty) {
            slot = existing + static_cast<uint32_t>(fresh.size());
            fresh.push_back(line);
        } else if (slot >= existing) {
            fresh[slot - existing] = line;
        } else {
            ReplaceWithCopy(static_cast<int>(slot), line);
        }
    }
    if (text) {
        AppendAllShared(fresh, text);
    } else {
        ReserveLines(existing + fresh.size());
        for (const std::string_view line : fresh) AppendCopy(line);
    }
    table.Trim();
    if (fresh.capacity() > 1 << 15) std::vector<std::string_view>().swap(fresh);
    indexed_ = false;
    keys_.clear();
}

}  // namespace ini
