/*
 * Turns lines into request text: every CR or LF inside a line becomes a blank, and each line then
 * gets its own CR LF.
 */
#include "formserver/payload_lines.h"

namespace formserver {
namespace {

void AppendLine(std::string& text, std::string_view line) {
    const size_t start = text.size();
    text += line;
    // Only the part just appended is scanned, so the CR LF of earlier lines is kept.
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') text[i] = ' ';
    text += "\r\n";
}

}  // namespace

std::string PayloadLine(std::string_view line) {
    std::string result(line);
    for (char& c : result)
        if (c == '\r' || c == '\n') c = ' ';
    return result;
}

std::string PayloadText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) AppendLine(text, line);
    return text;
}

std::string PayloadText(const framework::TStringList& lines) {
    size_t size = 0;
    // The size is summed first so the whole text is reserved once.
    for (int i = 0; i < lines.Count(); ++i) size += lines[i].size() + 2;
    std::string text;
    text.reserve(size);
    for (int i = 0; i < lines.Count(); ++i) AppendLine(text, lines[i]);
    return text;
}

}  // namespace formserver
