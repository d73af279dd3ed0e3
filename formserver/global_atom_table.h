#pragma once
// The system's global atom table behind the AtomTable interface.
#include "formserver/atom_table.h"

namespace formserver {

class GlobalAtomTable : public AtomTable {
public:
    Atom Add(std::string_view name) override;
    bool GetName(Atom atom, std::string& name) override;
    void Delete(Atom atom) override;
};

GlobalAtomTable& GlobalAtoms();

}  // namespace formserver
