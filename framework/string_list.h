#pragma once
// Ordered text lines, each optionally owning an object; optionally kept sorted
// (case-insensitive, Windows-1250). A line "name=value" is found by its name part.
// Text() joins every line with a CR LF after it; SetText splits at CR LF, CR or LF.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/object.h"

namespace framework {

class TStringList : public TObject {
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    ~TStringList() override = default;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const std::string& operator[](int index) const { return items_[index].text; }
    const std::string& Strings(int index) const { return items_[index].text; }
    void Put(int index, std::string text);
    TObject* Objects(int index) const { return items_[index].object.get(); }
    void PutObject(int index, std::unique_ptr<TObject> object);
    std::unique_ptr<TObject> TakeObject(int index);

    // Appends (or, when sorted, inserts in order) and returns the line's position.
    // A sorted list refuses a duplicate and returns -1.
    int Add(std::string text);
    int AddObject(std::string text, std::unique_ptr<TObject> object);
    void Insert(int index, std::string text, std::unique_ptr<TObject> object = nullptr);
    void Delete(int index);
    void Clear();
    void Reserve(size_t lines) { items_.reserve(lines); }
    // Appends a copy of each line, as Add does one by one, with one change notification.
    void AddLines(std::span<const std::string_view> lines);
    // Copies the lines of another list (not its objects).
    void Assign(const TStringList& other);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    // Binary search in a sorted list: true when found; index is the match or the
    // place where the text would go.
    bool Find(std::string_view text, int& index) const;
    int IndexOf(std::string_view text) const;

    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const;
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;

    std::string Text() const;
    void SetText(std::string_view text);

    // Change notification, suspended between BeginUpdate and EndUpdate.
    std::function<void()> OnChange;
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

private:
    struct Item {
        std::string text;
        std::unique_ptr<TObject> object;
    };
    void Changed();
    void Sort();

    std::vector<Item> items_;
    bool sorted_ = false;
    int updateCount_ = 0;
};

// RAII pair of BeginUpdate / EndUpdate.
class ListUpdate {
public:
    explicit ListUpdate(TStringList& list) : list_(list) { list_.BeginUpdate(); }
    ~ListUpdate() { list_.EndUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;
private:
    TStringList& list_;
};

}  // namespace framework
