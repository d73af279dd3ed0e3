/*
 * Splits long texts into chains of atoms and reads them back. PackAtomChain works from the last
 * piece to the first, so each name can carry the number of an atom made before it, and it records
 * every atom in the caller's list for OwnedAtoms to delete. ReadAtomChain follows the links from
 * the first atom and deletes each one as it reads it. UnpackAtomChain copies that text into a
 * bounded C buffer.
 */
#include "formserver/atom_chain.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace formserver {
namespace {

// The text after a link byte as a whole integer (leading blanks allowed, then an
// optional sign and decimal digits, nothing after them).
std::optional<long long> ParseLink(std::string_view rest) {
    size_t i = 0;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) negative = rest[i++] == '-';
    // Blanks or a sign with no digits after them are not a link.
    if (i == rest.size()) return std::nullopt;
    long long value = 0;
    for (; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
        value = value * 10 + (rest[i] - '0');
        // The value is checked after every digit, so it never passes about ten times INT32_MAX and
        // long long cannot overflow; "2147483648" is refused.
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

Atom AddExactAtom(AtomTable& table, std::string_view name) {
    Atom atom = table.Add(name);
    if (atom == 0) return 0;
    std::string stored;
    // Names match without regard to case, so adding "ab" where "AB" exists returns that atom;
    // reading the name back catches this, and Delete undoes the Add.
    if (!table.GetName(atom, stored) || stored != name) {
        table.Delete(atom);
        return 0;
    }
    return atom;
}

OwnedAtoms::~OwnedAtoms() {
    for (Atom atom : atoms_)
        if (atom != 0) table_.Delete(atom);
}

std::optional<Atom> PackAtomChain(AtomTable& table, std::string_view text, std::vector<Atom>& atoms) {
    // There is always one piece more than the whole pieces: 480 characters give 3 pieces, the last
    // one empty, and an empty text gives one empty piece.
    const size_t pieces = text.size() / kChainPiece + 1;
    Atom next = 0;
    std::string name;
    for (size_t i = pieces; i-- > 0;) {
        name.assign(text.substr(i * kChainPiece, kChainPiece));
        if (next != 0) {
            name += kChainLink;
            name += std::to_string(next);
        }
        // Only the final piece can be empty, and it never gets a link. If the table refuses it,
        // next stays 0 and the piece before it carries no link.
        Atom atom = name.empty() ? table.Add(name) : AddExactAtom(table, name);
        atoms.push_back(atom);
        if (atom == 0 && !name.empty()) return std::nullopt;
        next = atom;
    }
    return next;
}

ChainText ReadAtomChain(AtomTable& table, Atom first) {
    ChainText result;
    auto visited = std::make_unique<std::bitset<65536>>();
    std::string name;
    for (Atom current = first;;) {
        // The chain breaks off at atom 0, at an atom already seen (a loop) or at an atom the table
        // cannot name.
        if (current == 0 || visited->test(current) || !table.GetName(current, name)) {
            result.whole = false;
            return result;
        }
        visited->set(current);
        // Each atom is deleted before its link is followed, so even a broken chain leaves none of
        // the atoms it reached.
        table.Delete(current);
        // A piece's own text may contain the link byte; only the last one counts as the link.
        const size_t link = name.rfind(kChainLink);
        if (link == std::string::npos) {
            result.text += name;
            return result;
        }
        const std::string_view view(name);
        result.text += view.substr(0, link);
        const auto next = ParseLink(view.substr(link + 1));
        if (!next) {
            result.text += view.substr(link);
            return result;
        }
        if (*next <= 0 || *next > 0xFFFF) {
            result.whole = false;
            return result;
        }
        current = static_cast<Atom>(*next);
    }
}

size_t UnpackAtomChain(AtomTable& table, Atom first, char* buffer, size_t capacity) {
    if (capacity == 0) {
        ReadAtomChain(table, first);
        return 0;
    }
    const std::string text = ReadAtomChain(table, first).text;
    // One byte is kept for the NUL: with capacity 10, a 20-character text copies 9.
    const size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length;
}

}  // namespace formserver
