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
    if (i == rest.size()) return std::nullopt;
    long long value = 0;
    for (; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
        value = value * 10 + (rest[i] - '0');
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return negative ? -value : value;
}

class BufferWriter {
public:
    BufferWriter(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {
        if (capacity_ > 0) buffer_[0] = '\0';
    }
    void Append(std::string_view text) {
        if (capacity_ == 0) return;
        size_t room = capacity_ - 1 - length_;
        size_t n = std::min(room, text.size());
        std::memcpy(buffer_ + length_, text.data(), n);
        length_ += n;
        buffer_[length_] = '\0';
    }
    size_t Length() const { return length_; }
private:
    char* buffer_;
    size_t capacity_;
    size_t length_ = 0;
};

}  // namespace

Atom AddExactAtom(AtomTable& table, std::string_view name) {
    Atom atom = table.Add(name);
    if (atom == 0) return 0;
    std::string stored;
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
    const size_t pieces = text.size() / kChainPiece + 1;
    Atom next = 0;
    std::string name;
    for (size_t i = pieces; i-- > 0;) {
        name.assign(text.substr(i * kChainPiece, kChainPiece));
        if (next != 0) {
            name += kChainLink;
            name += std::to_string(next);
        }
        Atom atom = name.empty() ? table.Add(name) : AddExactAtom(table, name);
        atoms.push_back(atom);
        if (atom == 0 && !name.empty()) return std::nullopt;
        next = atom;
    }
    return next;
}

size_t UnpackAtomChain(AtomTable& table, Atom first, char* buffer, size_t capacity) {
    BufferWriter out(buffer, capacity);
    auto visited = std::make_unique<std::bitset<65536>>();
    Atom current = first;
    std::string name;
    while (current != 0 && !visited->test(current)) {
        visited->set(current);
        if (!table.GetName(current, name)) break;
        table.Delete(current);
        size_t link = name.rfind(kChainLink);
        if (link == std::string::npos) {
            out.Append(name);
            break;
        }
        std::string_view view(name);
        out.Append(view.substr(0, link));
        auto next = ParseLink(view.substr(link + 1));
        if (!next) {
            out.Append(view.substr(link));
            break;
        }
        if (*next <= 0 || *next > 0xFFFF) break;
        current = static_cast<Atom>(*next);
    }
    return out.Length();
}

}  // namespace formserver
