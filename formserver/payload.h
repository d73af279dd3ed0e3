#pragma once
// Line payloads: a few lines, each followed by CR LF, carried by one global atom that
// the request deletes when it ends. A line break inside a line becomes a blank
// (formserver/payload_lines.h).
#include <string>
#include <vector>

#include "formserver/atom_table.h"

namespace formserver::detail {

class LinePayload {
public:
    // Builds the text in the link's shared payload list and stores it in an atom.
    // When the text would not fit an atom name (255 characters), the line at
    // captionLine (a window caption, the only free text of a payload) is shortened to
    // fit, so a long caption costs a few characters of the title rather than the request.
    explicit LinePayload(std::vector<std::string> lines, int captionLine = -1);
    ~LinePayload();
    LinePayload(const LinePayload&) = delete;
    LinePayload& operator=(const LinePayload&) = delete;
    // False when the text could not be stored exactly (refused atom, case clash):
    // the request must then not be sent.
    bool Ok() const { return atom_ != 0; }
    Atom Get() const { return atom_; }
private:
    Atom atom_ = 0;
};

}  // namespace formserver::detail
