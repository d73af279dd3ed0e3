#pragma once
// The application-wide cursor: while it is not crDefault, every window of the program
// shows it instead of its own.

namespace framework {

constexpr int crDefault = 0;
constexpr int crHourGlass = -11;

class TScreen {
public:
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor);
private:
    int cursor_ = crDefault;
};

TScreen& Screen();

// Nested busy sections, one count for the whole program: the outermost one saves the
// screen cursor and shows the hourglass, inner ones only count, the last one to end
// restores the saved cursor. An end without a begin is ignored.
void BeginBusyCursor();
void EndBusyCursor();
int BusyCursorDepth();

// A busy section for the length of a scope.
class BusyCursor {
public:
    BusyCursor() { BeginBusyCursor(); }
    ~BusyCursor() { EndBusyCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace framework
