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

// Nested busy section: the outermost one saves the screen cursor and shows the
// hourglass, inner ones only count, the last one to end restores the saved cursor.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace framework
