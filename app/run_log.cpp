/*
 * Appends one timestamped line per event to a file shared for reading and writing, and flattens
 * each text to a single line. It can hook the message box observer so that every box and its
 * answer are logged. Any failure to open or write drops the file, after which Write does nothing.
 * The notice is given only the first time.
 */
#include "app/run_log.h"

#include <cstdio>

#include "framework/message_box.h"

namespace app {
namespace {

std::string TimeStamp() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[32];
    // 32 bytes hold the 19 characters of the stamp plus the NUL.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

std::string OneLine(const std::string& text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as one break, so "a\r\nb" becomes "a | b", not "a |  | b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += " | ";
        } else if (c == '\0') {
            break;  // a box shows its text up to the first NUL; so does the log
        } else {
            line += c;
        }
    }
    return line;
}

std::string AnswerName(int answer) {
    switch (answer) {
        case IDOK: return "OK";
        case IDCANCEL: return "Anuluj";
        case IDYES: return "Tak";
        case IDNO: return "Nie";
        case IDABORT: return "Przerwij";
        case IDRETRY: return "Ponów";
        case IDIGNORE: return "Ignoruj";
        // Identifiers not listed are logged as their number.
        default: return std::to_string(answer);
    }
}

}  // namespace

void RunLog::Open(const std::string& path) {
    // Reopening closes any earlier file first. path_ is set even when the open fails, so the
    // notice can name the file.
    Close();
    path_ = path;
    // Shared for reading and writing, so that an administrator can watch it and two
    // runs with the same log both append.
    file_.Reset(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) Fail();
}

void RunLog::Close() { file_.Reset(); }

void RunLog::Write(const std::string& text) {
    if (!file_) return;
    const std::string line = TimeStamp() + " " + OneLine(text) + "\r\n";
    DWORD written = 0;
    // A short write counts as a failure, just like an error return.
    if (!WriteFile(file_.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
        written != line.size())
        Fail();
}

void RunLog::Fail() {
    file_.Reset();
    // The file is dropped on every failure, but the notice runs at most once and only when one has
    // been set.
    if (noticeGiven_) return;
    noticeGiven_ = true;
    if (notice_) notice_(path_);
}

RunLog& TheRunLog() {
    static RunLog log;
    return log;
}

void LogMessageBoxes() {
    framework::SetMessageBoxObserver([](const framework::MessageBoxRequest& request, int answer) {
        TheRunLog().Write("Komunikat \"" + OneLine(request.caption) + "\": " + OneLine(request.text) +
                          " — odpowiedź: " + AnswerName(answer));
    });
}

}  // namespace app
