/*
 * Builds a line payload's text in the link's shared list, or in a local one when the link is not
 * set up, and holds it in one global atom that the destructor deletes.
 */
#include "formserver/payload.h"

#include <algorithm>

#include "formserver/atom_chain.h"
#include "formserver/atom_table.h"
#include "formserver/global_atom_table.h"
#include "formserver/link_state.h"
#include "formserver/payload_lines.h"

namespace formserver::detail {

namespace {

void FitCaption(std::vector<std::string>& lines, int captionLine) {
    // A negative or out-of-range captionLine means no line may be shortened.
    if (captionLine < 0 || captionLine >= static_cast<int>(lines.size())) return;
    size_t size = 0;
    // Each line counts two more bytes for its line end.
    for (const auto& line : lines) size += line.size() + 2;
    if (size <= kMaxAtomName) return;
    std::string& caption = lines[captionLine];
    // The cut is never below empty: lines of 200 and 100 bytes, with the caption second, total
    // 304, so the caption loses 49 bytes and keeps 51.
    caption.resize(caption.size() - std::min(caption.size(), size - kMaxAtomName));
}
}  // namespace

LinePayload::LinePayload(std::vector<std::string> lines, int captionLine) {
    FitCaption(lines, captionLine);
    // Before the link is set up (or after its shutdown) a list of its own serves.
    framework::TStringList local;
    framework::TStringList& list = State().payloadLines ? *State().payloadLines : local;
    // The list is cleared before and after, so it never carries one request's lines into the next.
    list.Clear();
    for (const auto& line : lines) list.Add(PayloadLine(line));
    const std::string text = list.Text();
    list.Clear();
    // The atom stays 0 when the text is still over 255 bytes or clashes in case; Ok() then reports
    // false.
    atom_ = AddExactAtom(GlobalAtoms(), text);
}

LinePayload::~LinePayload() {
    if (atom_) GlobalAtoms().Delete(atom_);
}

}  // namespace formserver::detail
