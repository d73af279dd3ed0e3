#pragma once
// Line payloads: a few lines, each followed by CR LF, carried by one global atom that
// the request deletes when it ends.
#include <string>
#include <vector>

#include "formserver/atom_table.h"

namespace formserver::detail {

class LinePayload {
public:
    // Builds the text in the link's shared payload list and stores it in an atom.
    explicit LinePayload(const std::vector<std::string>& lines);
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
