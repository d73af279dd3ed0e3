#pragma once
// The server's side of the atom transport. Texts the client sends are read and left
// for the client to delete; texts the server answers go out as chains that the client
// deletes after reading.
//
// Chain: pieces of 240 characters; every name but the last is its piece, the byte 0x01
// and the decimal number of the next piece's atom. The last piece may be empty; an
// empty piece gets no atom, so a text that ends on a piece boundary ends at the piece
// before it.
#include <windows.h>

#include <string>

namespace refserver {

struct ReceivedText {
    std::string text;
    int pieces = 0;  // atoms read
};

ReceivedText ReadText(ATOM first);

// The first atom of a new chain holding the text; 0 for an empty text or when the
// system refused an atom (then nothing is left behind).
ATOM MakeChain(const std::string& text);
// A chain that breaks off after the text's first piece, as from a server whose atoms
// ran out midway: that piece's link names an atom that no longer exists.
ATOM MakeBrokenChain(const std::string& text);

}  // namespace refserver
