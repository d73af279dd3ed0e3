#pragma once
// One show or print command at a time. While a command waits for the form server the
// link keeps dispatching this thread's messages; a second command arriving then (a
// posted click, the automatic print) is dropped instead of working on list entries and
// a controller that the first one is still using.

namespace app {

class CommandSection {
public:
    explicit CommandSection(bool& running) : running_(running), entered_(!running) { running_ = true; }
    ~CommandSection() {
        if (entered_) running_ = false;
    }
    CommandSection(const CommandSection&) = delete;
    CommandSection& operator=(const CommandSection&) = delete;
    bool Entered() const { return entered_; }

private:
    bool& running_;
    bool entered_;
};

}  // namespace app
