/*
 * Carries texts larger than one atom name as chains of global atoms, each name a 240-character
 * piece plus, except on the last, a 0x01 byte and up to five digits naming the next atom. ReadText
 * follows the links from the first atom and joins the pieces. MakeChain builds the chain last
 * piece first, so each link can name the atom already made for the piece after it. MakeBrokenChain
 * gives a one-atom chain whose link names a number just freed.
 */
#include "refserver/atoms.h"

#include <set>
#include <vector>

namespace refserver {
namespace {

constexpr size_t kPiece = 240;
constexpr char kLink = '\x01';

// The atom number after the last link byte, when all that follows is decimal digits.
ATOM NextAtom(const std::string& name, size_t link) {
    // One to five characters after the link byte; a sixth digit could not be an ATOM. 0 means "no
    // link", so the caller keeps the whole name.
    if (link + 1 >= name.size() || name.size() - link - 1 > 5) return 0;
    unsigned value = 0;
    for (size_t i = link + 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        value = value * 10 + static_cast<unsigned>(name[i] - '0');
    }
    // For example "\x01" followed by 70000 passes the digit test but exceeds 0xFFFF, so it gives
    // 0.
    return value <= 0xFFFF ? static_cast<ATOM>(value) : 0;
}

}  // namespace

ReceivedText ReadText(ATOM first) {
    ReceivedText received;
    std::set<ATOM> seen;
    // seen ends the walk when a link names an atom already read, so a cycle cannot loop forever.
    for (ATOM atom = first; atom != 0 && seen.insert(atom).second;) {
        char buffer[256];
        UINT length = GlobalGetAtomNameA(atom, buffer, sizeof buffer);
        // An atom that cannot be read ends the text with what was joined so far.
        if (length == 0) break;
        ++received.pieces;
        std::string name(buffer, length);
        size_t link = name.rfind(kLink);
        ATOM next = link == std::string::npos ? 0 : NextAtom(name, link);
        if (next == 0) {
            received.text += name;
            break;
        }
        received.text.append(name, 0, link);
        atom = next;
    }
    return received;
}

ATOM MakeChain(const std::string& text) {
    std::vector<ATOM> made;
    ATOM next = 0;
    // i runs from size/240 down to 0, e.g. 500 characters: pieces 2 (480..499), 1, 0. For 480
    // characters piece 2 is empty, gets no atom, and piece 1 carries no link.
    for (size_t i = text.size() / kPiece + 1; i-- > 0;) {
        std::string name = text.substr(i * kPiece, kPiece);
        if (next != 0) name += kLink + std::to_string(next);
        if (name.empty()) continue;
        next = GlobalAddAtomA(name.c_str());
        // On refusal every atom this call added is deleted again and the chain is 0.
        if (next == 0) {
            for (ATOM atom : made) GlobalDeleteAtom(atom);
            return 0;
        }
        made.push_back(next);
    }
    return next;
}

ATOM MakeBrokenChain(const std::string& text) {
    const ATOM gone = GlobalAddAtomA("refserver: an atom that is gone");
    GlobalDeleteAtom(gone);
    return GlobalAddAtomA((text.substr(0, kPiece) + kLink + std::to_string(gone)).c_str());
}

}  // namespace refserver
