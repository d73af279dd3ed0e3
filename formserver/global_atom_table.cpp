/*
 * Maps the AtomTable interface onto the system's global atom calls; GlobalAtoms returns the single
 * process-wide instance.
 */
#include "formserver/global_atom_table.h"

#include <windows.h>

#include <cstring>

namespace formserver {

Atom GlobalAtomTable::Add(std::string_view name) {
    // A name the system cannot hold is refused here rather than cut.
    if (name.size() > kMaxAtomName) return 0;
    // A string_view need not end in NUL, so the name is copied into a terminated buffer of at most
    // 256 bytes.
    char text[kMaxAtomName + 1];
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
    return GlobalAddAtomA(text);
}

bool GlobalAtomTable::GetName(Atom atom, std::string& name) {
    char text[kMaxAtomName + 1];
    // Zero is also the failure value, so the error is reset first: a zero length with no error set
    // still counts as a name.
    SetLastError(ERROR_SUCCESS);
    UINT length = GlobalGetAtomNameA(atom, text, sizeof text);
    if (length == 0 && GetLastError() != ERROR_SUCCESS) return false;
    name.assign(text, length);
    return true;
}

void GlobalAtomTable::Delete(Atom atom) { GlobalDeleteAtom(atom); }

GlobalAtomTable& GlobalAtoms() {
    static GlobalAtomTable table;
    return table;
}

}  // namespace formserver
