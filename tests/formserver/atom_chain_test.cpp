/*
 * Checks how text is split over a chain of atoms and read back. PackAtomChain cuts the text into
 * pieces of 240 characters. Each piece but the last is followed by 0x01 and the decimal number of
 * the next atom, and every atom created is appended to a caller's list. UnpackAtomChain and
 * ReadAtomChain follow those links, copy out the text and delete each atom they read.
 * FakeAtomTable lets the tests count entries and references, refuse adds and plant hand-made
 * atoms.
 */
#include "formserver/atom_chain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/formserver/fake_atom_table.h"

namespace formserver {
namespace {

using testing::FakeAtomTable;

// Builds a text from the letters a to z repeated, so each position holds the letter of its index
// mod 26; Text(28) is the alphabet followed by "ab".
std::string Text(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

// A missing atom fails the test through EXPECT_TRUE and yields an empty string, so the caller's
// next comparison fails too.
std::string Name(FakeAtomTable& table, Atom atom) {
    std::string name;
    EXPECT_TRUE(table.GetName(atom, name));
    return name;
}

// 65000 = 270 * 240 + 200
std::vector<size_t> FieldTextPieces() {
    std::vector<size_t> pieces(270, 240);
    pieces.push_back(200);
    return pieces;
}

struct PackCase {
    size_t length;
    std::vector<size_t> pieces;  // text length of each atom in chain order
    size_t atomsCreated;         // entries appended to the list, 0 included
};

class PackShape : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackShape, PiecesLinksAndRoundTrip) {
    const PackCase& c = GetParam();
    FakeAtomTable table;
    const std::string text = Text(c.length);
    std::vector<Atom> atoms;
    // Atoms are created from the last piece backward, so the chain's start is the last atom
    // appended to the list.
    auto first = PackAtomChain(table, text, atoms);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(atoms.size(), c.atomsCreated);
    if (!atoms.empty()) {
        EXPECT_EQ(atoms.back(), *first);
    }

    // Walk the chain by hand: piece, 0x01, decimal number of the next atom.
    Atom atom = *first;
    size_t offset = 0;
    // Each pass checks one piece against the next stretch of the text, and offset is where that
    // stretch begins; for 241 characters the second piece is compared with text[240..241).
    for (size_t i = 0; i < c.pieces.size(); ++i) {
        // A zero atom before every expected piece has been seen means the chain was cut short.
        ASSERT_NE(atom, 0) << "piece " << i;
        std::string name = Name(table, atom);
        EXPECT_EQ(name.substr(0, c.pieces[i]), text.substr(offset, c.pieces[i]));
        offset += c.pieces[i];
        if (i + 1 < c.pieces.size()) {
            // Makes sure the name is longer than its piece before name[c.pieces[i]] is read, so
            // the separator check stays inside the string.
            ASSERT_EQ(name.size() > c.pieces[i], true);
            EXPECT_EQ(name[c.pieces[i]], '\x01');
            // std::stoi reads the digits after the 0x01; a link "49153" leads to atom 0xC001.
            atom = static_cast<Atom>(std::stoi(name.substr(c.pieces[i] + 1)));
        } else {
            EXPECT_EQ(name.size(), c.pieces[i]) << "last piece carries no link";
        }
    }
    // For empty text the returned start is atom 0, the refused empty piece, and there is nothing
    // to walk.
    if (c.pieces.empty()) {
        EXPECT_EQ(*first, 0);
    }

    // The extra byte holds the terminating NUL; the returned count leaves it out.
    std::vector<char> buffer(c.length + 1);
    EXPECT_EQ(UnpackAtomChain(table, *first, buffer.data(), buffer.size()), c.length);
    EXPECT_EQ(std::string(buffer.data()), text);
    EXPECT_EQ(table.Size(), 0u) << "reading deletes every atom of the chain";
}

INSTANTIATE_TEST_SUITE_P(Lengths, PackShape,
                         ::testing::Values(PackCase{0, {}, 1},           // one empty piece, refused
                                           PackCase{1, {1}, 1},
                                           PackCase{240, {240}, 2},      // second piece empty
                                           PackCase{241, {240, 1}, 2},
                                           PackCase{480, {240, 240}, 3},  // third piece empty
                                           PackCase{65000, FieldTextPieces(), 271}));

TEST(PackAtomChain, LinkNamesTheFollowingAtomInDecimal) {
    FakeAtomTable table;
    std::vector<Atom> atoms;
    auto first = PackAtomChain(table, Text(241), atoms);
    ASSERT_TRUE(first);
    ASSERT_EQ(atoms.size(), 2u);
    // Text(241) ends with index 240, and 240 mod 26 = 6 gives "g"; this one-letter last piece is
    // created first and so becomes atoms[0].
    EXPECT_EQ(Name(table, atoms[0]), "g");  // created first: the last piece
    // The first atom holds the first 240 characters, then 0x01, then atoms[0]'s number in decimal.
    EXPECT_EQ(Name(table, *first), Text(240) + "\x01" + std::to_string(atoms[0]));
}

TEST(PackAtomChain, PieceClashingInCaseWithAnExistingAtomFailsAndLeavesNothing) {
    FakeAtomTable table;
    // The fake folds case on lookup, so adding "hello" returns this same atom, still spelled
    // "HELLO", with one more reference.
    const Atom foreign = table.Put("HELLO");
    std::vector<Atom> atoms;
    {
        OwnedAtoms owned(table);
        // The shared atom would read back as "HELLO", so the pack must fail; leaving the scope
        // releases whatever the list took.
        EXPECT_FALSE(PackAtomChain(table, "hello", owned.List()).has_value());
    }
    // Only the foreign atom remains, and its count is back to 1 because the reference the failed
    // pack added was released.
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_EQ(table.References(foreign), 1);

    // The clash in the last piece of a longer chain: nothing after it is created.
    const Atom tail = table.Put("ABC");
    {
        OwnedAtoms owned(table);
        // This splits into 240 letters and "abc". The last piece is added first, so its clash
        // stops the pack before the first piece gets an atom, and Size() stays 2.
        EXPECT_FALSE(PackAtomChain(table, Text(240) + "abc", owned.List()).has_value());
    }
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.References(tail), 1);
}

TEST(PackAtomChain, RefusedPieceFailsAndOwnedAtomsAreDeleted) {
    FakeAtomTable table;
    // Two adds succeed and the third returns 0. Text(1000) needs five pieces (4 × 240 + 40), so
    // the last two are created and the one before them is refused.
    table.RefuseAfter(2);
    {
        OwnedAtoms owned(table);
        EXPECT_FALSE(PackAtomChain(table, Text(1000), owned.List()).has_value());
        // Both created atoms still exist while the list owns them; leaving the scope deletes them.
        EXPECT_EQ(table.Size(), 2u);
    }
    EXPECT_EQ(table.Size(), 0u);
}

TEST(PackAtomChain, SameTextTwiceSharesAtomsAndBothDeletesBalance) {
    FakeAtomTable table;
    // Declared after the table, so both lists are destroyed, deleting their atoms, before the
    // table is.
    OwnedAtoms one(table), two(table);
    auto a = PackAtomChain(table, Text(500), one.List());
    auto b = PackAtomChain(table, Text(500), two.List());
    ASSERT_TRUE(a && b);
    // The fake returns the existing atom for an equal name, so both chains share their atoms and
    // the first one carries two references.
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(table.References(*a), 2);
}

struct UnpackCase {
    const char* what;
    std::vector<std::string> names;  // "%N" stands for the number of atom N (0-based)
    std::string expected;
};

class UnpackText : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackText, ReadsAndDeletes) {
    const UnpackCase& c = GetParam();
    FakeAtomTable table;
    // Atoms are numbered in order of creation, so "%N" can be written before N exists.
    std::vector<Atom> atoms;
    for (size_t i = 0; i < c.names.size(); ++i) {
        std::string name = c.names[i];
        // Replaces the two characters "%N" with 0xC000 + N in decimal, so "%1" becomes "49153";
        // only one digit is read, so N runs from 0 to 9.
        for (size_t at; (at = name.find('%')) != std::string::npos;)
            name.replace(at, 2, std::to_string(0xC000 + (name[at + 1] - '0')));
        atoms.push_back(table.Put(name));
        // This holds only while the names differ ignoring case; a repeated name would return an
        // earlier atom and shift the numbering.
        ASSERT_EQ(atoms.back(), 0xC000 + i);
    }
    char buffer[64];
    // Prefilled with '#' so no byte is zero by chance; the comparison passes only when the call
    // writes its own terminator.
    std::memset(buffer, '#', sizeof buffer);
    size_t length = UnpackAtomChain(table, atoms.front(), buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), c.expected) << c.what;
    EXPECT_EQ(length, c.expected.size());
    // Every planted atom must be gone afterwards, those of the looping chain included.
    EXPECT_EQ(table.Size(), 0u) << c.what;
}

// Only the last 0x01 starts a link, so "a\x01x" stays text. Blanks may precede the digits. "12a",
// or nothing at all after 0x01, is no number, so the whole name is text. In the loop, atom 0 is
// already deleted when atom 1 links back to it. Literals are split after \x01 because "\x0112a"
// would be read as one hex escape.
INSTANTIATE_TEST_SUITE_P(
    Names, UnpackText,
    ::testing::Values(UnpackCase{"single atom", {"plain text"}, "plain text"},
                      UnpackCase{"two links", {"ab\x01%1", "cd\x01%2", "ef"}, "abcdef"},
                      UnpackCase{"last separator counts", {"a\x01x\x01%1", "b"}, "a\x01xb"},
                      UnpackCase{"leading blanks", {"ab\x01  %1", "cd"}, "abcd"},
                      UnpackCase{"digits then letter", {"ab\x01" "12a"}, "ab\x01" "12a"},
                      UnpackCase{"empty rest", {"ab\x01"}, "ab\x01"},
                      UnpackCase{"loop ends", {"ab\x01%1", "cd\x01%0"}, "abcd"}));

// Puts the names in as atoms 0xC000, 0xC001, ...; "%N" stands for the number of atom N.
std::vector<Atom> PutNames(FakeAtomTable& table, const std::vector<std::string>& names) {
    std::vector<Atom> atoms;
    for (std::string name : names) {
        for (size_t at; (at = name.find('%')) != std::string::npos;)
            name.replace(at, 2, std::to_string(0xC000 + (name[at + 1] - '0')));
        atoms.push_back(table.Put(name));
    }
    return atoms;
}

// Whether the whole text came back: a chain that breaks off must never pass for one
// that ended.
struct WholeCase {
    const char* what;
    std::vector<std::string> names;
    std::string expected;
    bool whole;
};

class ReadWhole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ReadWhole, TellsAnEndedChainFromABrokenOne) {
    const WholeCase& c = GetParam();
    FakeAtomTable table;
    const std::vector<Atom> atoms = PutNames(table, c.names);
    // ChainText carries the text and whether the chain ended at a last piece rather than at a link
    // that could not be followed.
    const ChainText chain = ReadAtomChain(table, atoms.front());
    EXPECT_EQ(chain.text, c.expected) << c.what;
    EXPECT_EQ(chain.whole, c.whole) << c.what;
}

// Every broken case keeps the text up to the bad link and drops the link. A bad link is an atom
// already read (the loop or a self-link) or one never put (50000, while only 0xC000 = 49152
// exists). It may also be 0, a number beyond the 16-bit range, or a negative number.
INSTANTIATE_TEST_SUITE_P(
    Names, ReadWhole,
    ::testing::Values(WholeCase{"single atom", {"plain text"}, "plain text", true},
                      WholeCase{"two links", {"ab\x01%1", "cd\x01%2", "ef"}, "abcdef", true},
                      WholeCase{"digits then letter", {"ab\x01" "12a"}, "ab\x01" "12a", true},
                      WholeCase{"empty rest", {"ab\x01"}, "ab\x01", true},
                      WholeCase{"loop", {"ab\x01%1", "cd\x01%0"}, "abcd", false},
                      WholeCase{"link to itself", {"ab\x01%0"}, "ab", false},
                      WholeCase{"link to no atom", {"ab\x01" "50000"}, "ab", false},
                      WholeCase{"link 0", {"ab\x01" "0"}, "ab", false},
                      WholeCase{"link beyond the table", {"ab\x01" "70000"}, "ab", false},
                      WholeCase{"negative link", {"ab\x01-5"}, "ab", false}));

TEST(ReadAtomChain, AFirstAtomThatCannotBeReadIsNoText) {
    FakeAtomTable table;
    // 0xC123 was never put, so not even a first name is read.
    const ChainText chain = ReadAtomChain(table, 0xC123);
    EXPECT_EQ(chain.text, "");
    EXPECT_FALSE(chain.whole);
}

// Far beyond any buffer of the program: thousands of atoms come back whole, and every
// one of them is deleted.
TEST(ReadAtomChain, ChainsOfThousandsOfAtomsAreReadWhole) {
    // 3000 × 240 + 17 = 720017 characters make 3001 pieces.
    for (size_t length : {65300u, 76000u, 3000u * 240u + 17u}) {
        FakeAtomTable table;
        const std::string text = Text(length);
        std::vector<Atom> atoms;
        auto first = PackAtomChain(table, text, atoms);
        ASSERT_TRUE(first);
        const ChainText chain = ReadAtomChain(table, *first);
        EXPECT_TRUE(chain.whole) << length;
        EXPECT_EQ(chain.text.size(), length);
        // EXPECT_TRUE instead of EXPECT_EQ, so a failure does not print the whole text.
        EXPECT_TRUE(chain.text == text) << length;
        EXPECT_EQ(table.Size(), 0u) << length;
    }
}

TEST(UnpackAtomChain, LinkToAnUnreadableAtomEndsTheChain) {
    FakeAtomTable table;
    // 50000 names no atom, since the only one here is 0xC000 = 49152.
    Atom first = table.Put("ab\x01" "50000");
    char buffer[16];
    // The unreadable link ends the text after "ab", and the first atom is still deleted.
    EXPECT_EQ(UnpackAtomChain(table, first, buffer, sizeof buffer), 2u);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(table.Size(), 0u);
    // With an unreadable start nothing is read, and the buffer still gets an empty string.
    EXPECT_EQ(UnpackAtomChain(table, 0xC123, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST(UnpackAtomChain, LongerThanTheBufferIsCutAndStillDeletedWhole) {
    FakeAtomTable table;
    const std::string text = Text(1000);
    std::vector<Atom> atoms;
    auto first = PackAtomChain(table, text, atoms);
    ASSERT_TRUE(first);

    std::vector<char> buffer(120, '#');
    // A capacity of 100 holds 99 characters and the NUL, even though the vector is 120 long.
    EXPECT_EQ(UnpackAtomChain(table, *first, buffer.data(), 100), 99u);
    EXPECT_EQ(std::string(buffer.data()), text.substr(0, 99));
    EXPECT_EQ(buffer[100], '#') << "nothing written past the capacity";
    // All five atoms of the 1000-character chain are deleted, although most of the text was never
    // copied.
    EXPECT_EQ(table.Size(), 0u);

    first = PackAtomChain(table, text, atoms);
    char untouched = '#';
    // Capacity 0 leaves no room even for a NUL, so nothing is written, yet the chain is still read
    // through and deleted.
    EXPECT_EQ(UnpackAtomChain(table, *first, &untouched, 0), 0u);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(table.Size(), 0u);
}

}  // namespace
}  // namespace formserver
