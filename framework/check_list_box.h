#pragma once
// A list of entries with check marks and multiple selection: an owner-drawn system list
// box (its texts readable by other programs with LB_GETTEXT) whose check boxes we draw.
// Each entry owns its object. Space toggles the check of the entry with the focus caret;
// a click on an entry's check box toggles it. Enter acts as a double click on the
// current entry. Every entry is repainted whole when the list's size changes (texts cut
// with an ellipsis get their new length).
//
// Long fills: BeginUpdate/EndUpdate suspend repainting, and storage grows in steps so
// that adding tens of thousands of entries does not reallocate at every entry.
#include <memory>
#include <string>
#include <vector>

#include "framework/object.h"
#include "framework/win_control.h"
#include "framework/win_handles.h"

namespace framework {

class TCheckListBox : public TWinControl {
public:
    TCheckListBox(TComponent* owner, TWinControl* parent);
    ~TCheckListBox() override;

    int Count() const { return static_cast<int>(entries_.size()); }
    std::string Items(int index) const;
    // The text is kept up to its first 300 characters (more never shows).
    int AddItem(const std::string& text, std::unique_ptr<TObject> object, bool checked = false);
    TObject* Objects(int index) const { return entries_[static_cast<size_t>(index)].object.get(); }
    // Frees an entry's object; the entry stays.
    void FreeObject(int index) { entries_[static_cast<size_t>(index)].object.reset(); }
    // Removes every entry and frees its object.
    void Clear();

    bool Checked(int index) const { return entries_[static_cast<size_t>(index)].checked; }
    void SetChecked(int index, bool checked);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // The entry with the focus caret; -1 when the list is empty.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int designPixels);
    // Scrolls the list, when needed, so that the entry is in view (as the last entry of
    // the view, or as the first with toTop); the caret and the selection stay.
    void MakeVisible(int index, bool toTop = false);
    int TopIndex() const;

    void BeginUpdate();
    void EndUpdate();

    TNotifyEvent OnDblClick;
    TNotifyEvent OnClickCheck;

protected:
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    struct Entry {
        bool checked = false;
        std::unique_ptr<TObject> object;
    };
    void ToggleCheck(int index);
    void InvalidateItem(int index);
    int CheckBoxSize() const;
    int CheckAreaWidth() const;
    int ItemInCheckArea(LPARAM point) const;
    void DrawItem(const DRAWITEMSTRUCT& item);
    void DrawCheckBox(HDC dc, const RECT& box, bool checked, bool enabled);

    std::vector<Entry> entries_;
    int reserved_ = 0;
    int updateCount_ = 0;
    UniqueTheme theme_;  // of the BUTTON class, when visual styles are on
};

}  // namespace framework
