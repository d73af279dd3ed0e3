#pragma once
// The table of global atoms as the link sees it: numbered, reference-counted names of
// at most 255 bytes, shared between processes and looked up without regard to case.
// An interface so that the chain rules build and test without Windows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formserver {

using Atom = uint16_t;  // 0 = none / refused

constexpr size_t kMaxAtomName = 255;

class AtomTable {
public:
    virtual ~AtomTable() = default;
    // Adds a reference to the atom of that name (creating it if needed); 0 when refused.
    virtual Atom Add(std::string_view name) = 0;
    // The name the table holds under the atom; false when there is no such atom.
    virtual bool GetName(Atom atom, std::string& name) = 0;
    virtual void Delete(Atom atom) = 0;
};

}  // namespace formserver
