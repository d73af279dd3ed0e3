/*
 * Keeps lines in a vector of items, each owning its optional object through a unique_ptr. Every
 * mutating method that sends a notification does so through Changed, which calls OnChange only
 * outside an update bracket; EndUpdate sends one notification when the outermost bracket closes.
 * Sorting and lookup compare case-insensitively in Windows-1250, and Find's binary search gives a
 * meaningful result only while the list is sorted.
 */
#include "framework/string_list.h"

#include <algorithm>
#include <cstring>

#include "framework/cp1250.h"

namespace framework {

void TStringList::Put(int index, std::string text) {
    items_[index].text = std::move(text);
    Changed();
}

void TStringList::PutObject(int index, std::unique_ptr<TObject> object) {
    items_[index].object = std::move(object);
}

std::unique_ptr<TObject> TStringList::TakeObject(int index) { return std::move(items_[index].object); }

int TStringList::Add(std::string text) { return AddObject(std::move(text), nullptr); }

int TStringList::AddObject(std::string text, std::unique_ptr<TObject> object) {
    int index = Count();
    // In a sorted list Find sets index to the insertion point, so the line lands in order; in an
    // unsorted list index stays Count and the line is appended. For example, adding b to a sorted
    // a, c: Find fails with index 1.
    if (sorted_ && Find(text, index)) return -1;
    items_.insert(items_.begin() + index, Item{std::move(text), std::move(object)});
    Changed();
    return index;
}

void TStringList::AddLines(std::span<const std::string_view> lines) {
    if (lines.empty()) return;
    if (sorted_) {
        // The bracket folds the per-line notifications of Add into the single one at its end;
        // duplicates are dropped exactly as in Add.
        ListUpdate update(*this);
        for (const std::string_view line : lines) Add(std::string(line));
        return;
    }
    items_.reserve(items_.size() + lines.size());
    for (const std::string_view line : lines) items_.push_back(Item{std::string(line), nullptr});
    Changed();
}

void TStringList::Insert(int index, std::string text, std::unique_ptr<TObject> object) {
    items_.insert(items_.begin() + index, Item{std::move(text), std::move(object)});
    Changed();
}

void TStringList::Delete(int index) {
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void TStringList::Assign(const TStringList& other) {
    BeginUpdate();
    items_.clear();
    items_.reserve(other.items_.size());
    // Objects are not copied, since each is owned by exactly one item, so every copied line
    // carries null.
    for (const Item& item : other.items_) items_.push_back(Item{item.text, nullptr});
    if (sorted_) Sort();
    Changed();
    EndUpdate();
}

void TStringList::SetSorted(bool sorted) {
    // Sorting happens only on the switch to sorted; turning it off keeps the current order, and
    // duplicates already present stay.
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}

void TStringList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return cp1250::CompareText(a.text, b.text) < 0;
    });
}

bool TStringList::Find(std::string_view text, int& index) const {
    int low = 0, high = Count() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = cp1250::CompareText(items_[mid].text, text);
        if (c < 0) {
            low = mid + 1;
        } else if (c > 0) {
            high = mid - 1;
        } else {
            index = mid;
            return true;
        }
    }
    // On a miss, low is the first position whose line compares greater; for example, searching for
    // b in a, c ends with low 1.
    index = low;
    return false;
}

int TStringList::IndexOf(std::string_view text) const {
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (cp1250::SameText(items_[i].text, text)) return i;
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& line = items_[i].text;
        const size_t eq = line.find('=');
        // A line without '=' never matches; only the text before the first '=' is compared.
        if (eq != std::string::npos && cp1250::SameText(std::string_view(line).substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStringList::Names(int index) const {
    const std::string& line = items_[index].text;
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& line = items_[index].text;
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string TStringList::Values(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : ValueFromIndex(index);
}

std::string TStringList::Text() const {
    size_t size = 0;
    for (const Item& item : items_) size += item.text.size() + 2;
    std::string text;
    text.reserve(size);
    for (const Item& item : items_) {
        text += item.text;
        text += "\r\n";
    }
    return text;
}

void TStringList::SetText(std::string_view text) {
    BeginUpdate();
    items_.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        items_.push_back(Item{std::string(text.substr(pos, end - pos)), nullptr});
        // A CR followed by an LF counts as one break. An empty line between two breaks is kept,
        // but a final break adds no empty line, so "a\r\n" gives one line.
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        pos = end;
    }
    if (sorted_) Sort();
    Changed();
    EndUpdate();
}

void TStringList::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored; the one that closes the outermost bracket
    // sends the notification held back.
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TStringList::Changed() {
    if (updateCount_ == 0 && OnChange) OnChange();
}

}  // namespace framework
