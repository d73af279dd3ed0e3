#pragma once
// Texts longer than one atom name travel as chains: pieces of 240 characters, each
// atom's name being its piece followed, when another piece follows, by the byte 0x01
// and the decimal number of the next piece's atom. Atoms are created from the last
// piece to the first, so every link names an atom that already exists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formserver/atom_table.h"

namespace formserver {

constexpr size_t kChainPiece = 240;
constexpr char kChainLink = '\x01';

// Adds an atom and checks that the table now holds exactly this name under it: atoms
// ignore case and are shared, so an existing atom spelt differently would otherwise
// carry another text. Returns 0 (leaving nothing behind) when refused or different.
Atom AddExactAtom(AtomTable& table, std::string_view name);

// Atoms one request has made; every one is deleted when the list goes.
class OwnedAtoms {
public:
    explicit OwnedAtoms(AtomTable& table) : table_(table) {}
    ~OwnedAtoms();
    OwnedAtoms(const OwnedAtoms&) = delete;
    OwnedAtoms& operator=(const OwnedAtoms&) = delete;
    std::vector<Atom>& List() { return atoms_; }
private:
    AtomTable& table_;
    std::vector<Atom> atoms_;
};

// Packs the text into a chain; appends every atom made (0 included) to `atoms` in the
// order of creation, last piece first. Returns the first piece's atom (0 for an empty
// text the table refuses), or nothing when a piece could not be stored exactly; the
// atoms made so far are in `atoms` either way.
std::optional<Atom> PackAtomChain(AtomTable& table, std::string_view text, std::vector<Atom>& atoms);

// The text of a chain read whole, and whether the chain ended as chains end: at a name
// without a link, or at a link that is not a number (the separator and the rest are then
// text). A link to an atom that cannot be read, or back to an atom already read, breaks
// the chain off: the text is then only a part, and `whole` is false.
struct ChainText {
    std::string text;
    bool whole = true;
};

// Reads the whole chain that starts at `first`, deleting each atom once its name is read.
// Bounded by the atom table itself: each atom number is read at most once.
ChainText ReadAtomChain(AtomTable& table, Atom first);

// Reads the chain that starts at `first` into the buffer (at most capacity bytes, the
// terminating NUL included), deleting each atom once its name is read, also the atoms
// whose text no longer fits. The chain ends at a name without a link, at a link that is
// not a number (the separator and the rest are then text), at an atom that cannot be
// read and at an atom already visited. Returns the length of the text in the buffer.
size_t UnpackAtomChain(AtomTable& table, Atom first, char* buffer, size_t capacity);

}  // namespace formserver
