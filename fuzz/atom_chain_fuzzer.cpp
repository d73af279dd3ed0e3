// The answer-chain reader over a table of atoms built from the input.
//
// Graph mode: up to a few thousand atoms, each holding a piece of the input and, as
// the input chooses, a link to the next atom, to an earlier one (a loop), to itself,
// to a number that names no atom, or no link at all. The reader must give exactly the
// pieces along the path from the first atom, say "whole" only when the path ended at
// an atom without a link, read and delete each atom at most once and touch no atom off
// the path; the bounded read must be a prefix of that text, never written past its
// capacity.
//
// Round-trip mode: a field text (lines ending in CR LF) packed and read back must come
// back whole and unchanged, leaving the table as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "formserver/atom_chain.h"
#include "tests/formserver/fake_atom_table.h"

namespace {

using formserver::Atom;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

constexpr Atom kFirstAtom = 0xC000;
constexpr size_t kMaxAtoms = 4000;

// Atoms numbered from 0xC000 in the order they were put in; names never shared, so
// that the graph is exactly the one the input describes. Every read and delete is
// recorded; deleting an atom that is not there is a fault of the reader.
class GraphTable : public formserver::AtomTable {
public:
    Atom Put(std::string name) {
        names_.push_back(std::move(name));
        live_.push_back(true);
        read.push_back(false);
        deleted.push_back(false);
        return static_cast<Atom>(kFirstAtom + names_.size() - 1);
    }
    size_t ReadCount() const { return static_cast<size_t>(std::count(read.begin(), read.end(), true)); }
    Atom Add(std::string_view) override { return 0; }
    bool GetName(Atom atom, std::string& name) override {
        const size_t index = static_cast<size_t>(atom) - kFirstAtom;
        if (atom < kFirstAtom || index >= names_.size() || !live_[index]) return false;
        read[index] = true;
        name = names_[index];
        return true;
    }
    void Delete(Atom atom) override {
        const size_t index = static_cast<size_t>(atom) - kFirstAtom;
        Require(atom >= kFirstAtom && index < names_.size() && live_[index]);
        Require(read[index]);
        live_[index] = false;
        deleted[index] = true;
    }
    std::vector<bool> read, deleted;  // by index

private:
    std::vector<std::string> names_;
    std::vector<bool> live_;
};

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    size_t Left() const { return size_ - pos_; }
    const uint8_t* Rest() const { return data_ + pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

enum class Link { None, Next, Earlier, Self, Nowhere, Blanks };

struct Node {
    std::string piece;
    Link link;
    size_t target;  // index of the linked atom (Next, Earlier, Self, Blanks)
};

void PutNodes(GraphTable& table, const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
        std::string name = node.piece;
        const std::string number = std::to_string(kFirstAtom + node.target);
        switch (node.link) {
            case Link::None: break;
            case Link::Nowhere: name += "\x01" + std::to_string(kFirstAtom + nodes.size() + 5); break;
            case Link::Blanks: name += "\x01  " + number; break;
            default: name += "\x01" + number; break;
        }
        table.Put(name);
    }
}

void GraphMode(Input& in) {
    // Mostly short chains, now and then thousands of atoms.
    const uint8_t scale = in.Byte();
    const bool thousands = (scale & 0xF0) == 0xF0;
    const size_t count = 1 + (static_cast<size_t>(scale & 0x0F) << 8 | in.Byte()) % (thousands ? kMaxAtoms : 64);
    // Piece bytes come from the rest of the input, cycled; 0x01 and NUL never occur in
    // a piece, so that every link is the one this graph puts there.
    std::string source(reinterpret_cast<const char*>(in.Rest()), in.Left());
    for (char& c : source)
        if (c == '\x01' || c == '\0') c = '.';
    if (source.empty()) source = "x";
    while (source.size() < 2 * formserver::kChainPiece) source += source;
    std::vector<Node> nodes(count);
    size_t from = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t choice = static_cast<uint8_t>(source[i % source.size()]);
        const size_t length = (choice * 7u + i) % (formserver::kChainPiece + 1);
        from = (from + length) % (source.size() - formserver::kChainPiece);
        nodes[i].piece = source.substr(from, length);
        nodes[i].link = Link::Next;
        if (i + 1 == count) nodes[i].link = Link::None;
        switch (choice % 61) {
            case 0: nodes[i].link = Link::None; break;
            case 1: nodes[i].link = Link::Nowhere; break;
            case 2: nodes[i].link = Link::Self; break;
            case 3: nodes[i].link = Link::Earlier; break;
            case 4: nodes[i].link = Link::Blanks; break;
            default: break;
        }
        nodes[i].target = nodes[i].link == Link::Earlier ? choice % (i + 1)
                          : nodes[i].link == Link::Self  ? i
                                                          : (i + 1) % count;
    }
    GraphTable table;
    PutNodes(table, nodes);

    // What the reader must find: the pieces along the path, whole when it ends at a
    // name without a link.
    std::string expected;
    bool whole = false;
    std::set<size_t> path;
    for (size_t i = 0;;) {
        if (!path.insert(i).second) break;
        expected += nodes[i].piece;
        if (nodes[i].link == Link::None) {
            whole = true;
            break;
        }
        if (nodes[i].link == Link::Nowhere) break;
        i = nodes[i].target;
    }

    const formserver::ChainText chain = formserver::ReadAtomChain(table, kFirstAtom);
    Require(chain.text == expected);
    Require(chain.whole == whole);
    Require(table.deleted == table.read);
    Require(table.ReadCount() == path.size());

    // The bounded read over the same graph: a prefix, nothing past the capacity.
    GraphTable again;
    PutNodes(again, nodes);
    const size_t capacity = (static_cast<uint8_t>(source[0]) * 131u) % (expected.size() + 2);
    auto buffer = std::make_unique<char[]>(capacity == 0 ? 1 : capacity);
    const size_t length = formserver::UnpackAtomChain(again, kFirstAtom, buffer.get(), capacity);
    if (capacity == 0) {
        Require(length == 0);
    } else {
        Require(length == std::min(expected.size(), capacity - 1));
        Require(std::memcmp(buffer.get(), expected.data(), length) == 0);
        Require(buffer[length] == '\0');
    }
    Require(again.deleted == table.deleted);
}

void RoundTripMode(Input& in) {
    std::string text(reinterpret_cast<const char*>(in.Rest()), in.Left());
    for (char& c : text)
        if (c == '\0') c = ' ';
    if (!text.empty()) text += "\r\n";  // the text of a string list ends every line so
    formserver::testing::FakeAtomTable table;
    std::vector<Atom> atoms;
    const auto first = formserver::PackAtomChain(table, text, atoms);
    Require(first.has_value());
    const formserver::ChainText chain = formserver::ReadAtomChain(table, *first);
    if (*first == 0) {
        Require(text.empty());
        return;
    }
    Require(chain.whole);
    Require(chain.text == text);
    Require(table.Size() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    if (in.Byte() & 1)
        GraphMode(in);
    else
        RoundTripMode(in);
    return 0;
}
