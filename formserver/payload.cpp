#include "formserver/payload.h"

#include "formserver/atom_chain.h"
#include "formserver/global_atom_table.h"
#include "formserver/link_state.h"

namespace formserver::detail {

LinePayload::LinePayload(const std::vector<std::string>& lines) {
    // Before the link is set up (or after its shutdown) a list of its own serves.
    framework::TStringList local;
    framework::TStringList& list = State().payloadLines ? *State().payloadLines : local;
    list.Clear();
    for (const auto& line : lines) list.Add(line);
    const std::string text = list.Text();
    list.Clear();
    atom_ = AddExactAtom(GlobalAtoms(), text);
}

LinePayload::~LinePayload() {
    if (atom_) GlobalAtoms().Delete(atom_);
}

}  // namespace formserver::detail
