/*
 * Implements the check list on an owner-drawn LISTBOX. The control holds the texts and the
 * selection, while entries_ keeps each entry's check flag and owned object at the same index, so
 * AddItem and Clear must change both together. WndProc turns Space, clicks in the check column and
 * double clicks there into ToggleCheck, which updates entries_, repaints the row and fires
 * OnClickCheck. Notification draws rows through DrawItem, which paints a themed or classic check
 * box and the ellipsized text, and it turns LBN_DBLCLK into OnDblClick.
 */
#include "framework/check_list_box.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>

#include "framework/exceptions.h"
#include "framework/form.h"
#include "framework/win_handles.h"

namespace framework {
namespace {
constexpr int kStorageStep = 1024;  // entries reserved at a time, doubled as the list grows
constexpr int kBytesPerEntry = 64;
// The most of an entry's text the list box is given: more never fits a list line, and
// Wine's list box and text drawing copy an entry's text into fixed buffers on the stack
// (a caption of 541 characters or more overwrote the stack while the list painted).
constexpr size_t kEntryTextLimit = 300;
}  // namespace

TCheckListBox::TCheckListBox(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {
    CreateChild("LISTBOX", std::string(),
                LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                    WS_TABSTOP,
                WS_EX_CLIENTEDGE);
    theme_.Reset(OpenThemeData(Handle(), L"BUTTON"));
}

TCheckListBox::~TCheckListBox() = default;

std::string TCheckListBox::Items(int index) const {
    const LRESULT length = SendMessageA(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(Handle(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(got == LB_ERR ? 0 : static_cast<size_t>(got));
    return text;
}

int TCheckListBox::AddItem(const std::string& text, std::unique_ptr<TObject> object, bool checked) {
    // Example: the first add, with reserved_ at 0, reserves 1024 entries. At 1024 entries another
    // 1024 are reserved (2048), and at 2048 the step is 2048 (4096), so the reservation doubles.
    // Each reservation also asks for step × 64 bytes of text.
    if (Count() >= reserved_) {
        const int step = std::max(kStorageStep, reserved_);
        SendMessageA(Handle(), LB_INITSTORAGE, static_cast<WPARAM>(step), static_cast<LPARAM>(step) * kBytesPerEntry);
        reserved_ += step;
    }
    // A count past the end takes the whole text, so short texts pass unchanged.
    const std::string shown = text.substr(0, kEntryTextLimit);
    const LRESULT index = SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    // The throw comes before entries_ grows, so after a failed add the list box and entries_ still
    // hold the same number of entries.
    if (index == LB_ERR || index == LB_ERRSPACE) throw Exception("Brak pamięci na kolejną pozycję listy");
    // The style has no LBS_SORT, so the list box appends and the returned index is also the new
    // entry's place in entries_.
    entries_.push_back(Entry{checked, std::move(object)});
    return static_cast<int>(index);
}

void TCheckListBox::Clear() {
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
    entries_.clear();
    // The next AddItem reserves storage again, starting from 1024 entries.
    reserved_ = 0;
}

void TCheckListBox::SetChecked(int index, bool checked) {
    // There is no bounds check: index must name an existing entry.
    Entry& entry = entries_[static_cast<size_t>(index)];
    if (entry.checked == checked) return;
    entry.checked = checked;
    // The list box knows nothing of the flag, so the row is repainted by hand.
    InvalidateItem(index);
}

bool TCheckListBox::Selected(int index) const {
    // LB_GETSEL returns a positive value for a selected entry, 0 for an unselected one and LB_ERR
    // (-1) for a bad index, so only the first case counts.
    return SendMessageA(Handle(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void TCheckListBox::SetSelected(int index, bool selected) {
    SendMessageA(Handle(), LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
}

int TCheckListBox::SelCount() const {
    const LRESULT count = SendMessageA(Handle(), LB_GETSELCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

int TCheckListBox::ItemIndex() const {
    if (entries_.empty()) return -1;
    const LRESULT caret = SendMessageA(Handle(), LB_GETCARETINDEX, 0, 0);
    // A caret outside entries_ is reported as -1 rather than as an index that Checked could not
    // use.
    return caret == LB_ERR || caret >= Count() ? -1 : static_cast<int>(caret);
}

void TCheckListBox::SetItemIndex(int index) { SendMessageA(Handle(), LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE); }

void TCheckListBox::SetItemHeight(int designPixels) {
    SendMessageA(Handle(), LB_SETITEMHEIGHT, 0, Scale(designPixels));
}

void TCheckListBox::MakeVisible(int index, bool toTop) {
    if (index < 0 || index >= Count()) return;
    RECT area{};
    GetClientRect(Handle(), &area);
    const LRESULT itemHeight = SendMessageA(Handle(), LB_GETITEMHEIGHT, 0, 0);
    // Example: a client height of 100 with rows 16 high gives 6 full rows. The minimum of 1 still
    // counts one row when the list is shorter than a row.
    const int rows = itemHeight > 0 ? std::max<int>(1, static_cast<int>((area.bottom - area.top) / itemHeight)) : 1;
    const int top = TopIndex();
    // Example with top 10 and 6 rows: index 8 becomes the top row. Index 20 becomes the top with
    // toTop, and otherwise top moves to 15 so that it is the last full row. Index 12 leaves the
    // view as it is.
    if (index < top || (index >= top + rows && toTop))
        SendMessageA(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    else if (index >= top + rows)
        SendMessageA(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index - rows + 1), 0);
}

int TCheckListBox::TopIndex() const {
    const LRESULT top = SendMessageA(Handle(), LB_GETTOPINDEX, 0, 0);
    return top == LB_ERR ? 0 : static_cast<int>(top);
}

void TCheckListBox::BeginUpdate() {
    // The counter nests the calls: only the outermost BeginUpdate turns redrawing off.
    if (updateCount_++ == 0) SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TCheckListBox::EndUpdate() {
    // An EndUpdate with the counter already at 0 is ignored. Only the call that brings it back to
    // 0 turns redrawing on and repaints the whole list.
    if (updateCount_ == 0 || --updateCount_ > 0) return;
    SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TCheckListBox::ToggleCheck(int index) {
    // The -1 that ItemIndex or ItemInCheckArea returns when there is no entry ends here with
    // nothing done.
    if (index < 0 || index >= Count()) return;
    SetChecked(index, !Checked(index));
    CallEvent(OnClickCheck);
}

void TCheckListBox::InvalidateItem(int index) {
    RECT area{};
    if (SendMessageA(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&area)) != LB_ERR)
        InvalidateRect(Handle(), &area, FALSE);
}

int TCheckListBox::CheckBoxSize() const { return Scale(13); }
// In design pixels this is 2 + 13 + 4 = 19: a margin, the box, and the gap before the text.
int TCheckListBox::CheckAreaWidth() const { return Scale(2) + CheckBoxSize() + Scale(4); }

int TCheckListBox::ItemInCheckArea(LPARAM point) const {
    // A click to the right of the check column is not a check click.
    if (GET_X_LPARAM(point) >= CheckAreaWidth()) return -1;
    const LRESULT hit = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, point);
    if (HIWORD(hit) != 0) return -1;  // below the last entry
    // The answer holds 16 bits of the index: the entry is the one at that distance from
    // the first visible entry (fewer than 65,536 entries are ever visible at once).
    const LRESULT top = SendMessageA(Handle(), LB_GETTOPINDEX, 0, 0);
    if (top == LB_ERR) return -1;
    // Example: with top 70000 (low word 4464) and a hit low word of 4470, the distance is 4470 −
    // 4464 = 6, so the index is 70006. The uint16_t cast keeps the difference right when the low
    // words wrap.
    const int index = static_cast<int>(top) + static_cast<uint16_t>(LOWORD(hit) - LOWORD(top));
    return index < Count() ? index : -1;
}

bool TCheckListBox::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                if (ItemIndex() >= 0 && OnDblClick) OnDblClick();
                result = 0;
                return true;
            }
            if (wParam != VK_SPACE) return false;
            // Space acts on the entry with the caret, not on every selected entry.
            ToggleCheck(ItemIndex());
            result = 0;
            return true;
        case WM_CHAR:
            if (wParam != ' ' && wParam != '\r') return false;
            result = 0;  // not a search for an entry beginning with a blank
            return true;
        case WM_GETDLGCODE: {
            // Enter belongs to the list (it opens the current entry), not to the window.
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            result = DefaultHandler(message, wParam, lParam);
            if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
            return true;
        }
        case WM_SIZE:
            // The list box repaints only the uncovered part; entries cut with an
            // ellipsis must be drawn again at their new width.
            InvalidateRect(Handle(), nullptr, FALSE);
            return false;
        case WM_LBUTTONDOWN:
            ToggleCheck(ItemInCheckArea(lParam));
            return false;  // the list box still moves the caret and the selection
        case WM_LBUTTONDBLCLK: {
            const int index = ItemInCheckArea(lParam);
            if (index < 0) return false;
            // A quick second click on a check box toggles it again; it does not open the entry.
            ToggleCheck(index);
            // Passing the double click on as a button down lets the list box move the caret and
            // selection as it would for a first click, and no LBN_DBLCLK opens the entry.
            result = DefaultHandler(WM_LBUTTONDOWN, wParam, lParam);
            return true;
        }
        case WM_THEMECHANGED:
            theme_.Reset();  // the old theme goes before the new one is opened
            theme_.Reset(OpenThemeData(Handle(), L"BUTTON"));
            return false;
        default:
            return false;
    }
}

bool TCheckListBox::Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        // TRUE tells the list box that the row has been drawn.
        result = TRUE;
        return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK) {
        if (OnDblClick) OnDblClick();
        result = 0;
        return true;
    }
    return false;
}

void TCheckListBox::DrawCheckBox(HDC dc, const RECT& box, bool checked, bool enabled) {
    if (theme_) {
        const int state = checked ? (enabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                  : (enabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
        // If the themed drawing fails, the code falls through to the classic frame control.
        if (SUCCEEDED(DrawThemeBackground(theme_.Get(), dc, BP_CHECKBOX, state, &box, nullptr))) return;
    }
    // The copy is needed because DrawFrameControl takes a non-const RECT.
    RECT frame = box;
    DrawFrameControl(dc, &frame, DFC_BUTTON,
                     DFCS_BUTTONCHECK | DFCS_FLAT | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

void TCheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    // An itemID of -1 comes when the list is empty but has the focus: only the focus rectangle is
    // drawn.
    if (item.itemID == static_cast<UINT>(-1)) {
        if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &area);
        return;
    }
    const int index = static_cast<int>(item.itemID);
    // This guards against a paint request for a row that entries_ lacks, because Checked indexes
    // entries_ without a check.
    if (index >= Count()) return;
    const bool enabled = IsWindowEnabled(Handle()) != FALSE;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;

    // The check column always keeps the window colour; only the text part takes the selection
    // highlight.
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    const int size = CheckBoxSize();
    // The box is centred vertically. Example: a row 20 high with a 13-pixel box starts the box 3
    // pixels below the row's top.
    RECT box{area.left + Scale(2), area.top + (area.bottom - area.top - size) / 2, 0, 0};
    box.right = box.left + size;
    box.bottom = box.top + size;
    DrawCheckBox(dc, box, Checked(index), enabled);

    RECT text = area;
    text.left += CheckAreaWidth();
    FillRect(dc, &text, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    // The grey text of a disabled list takes precedence over the selection colours.
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT label = text;
    label.left += Scale(2);
    const std::string caption = Items(index);
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &text);
}

}  // namespace framework
