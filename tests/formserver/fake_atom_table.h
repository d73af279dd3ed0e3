/*
 * Stands in for the global atom table. Add folds a name to lower case to find an existing atom and
 * adds a reference, or hands out the next number from 0xC000 upward. Delete drops one reference
 * and removes the entry at zero. Two maps are kept in step: atom to stored name and count, and
 * folded name to atom.
 */
#pragma once
// An in-memory atom table that behaves like the system's global one: reference
// counts, names compared without regard to case, empty and over-long names refused.
#include <cctype>
#include <map>
#include <string>

#include "formserver/atom_table.h"

namespace formserver::testing {

class FakeAtomTable : public AtomTable {
public:
    Atom Add(std::string_view name) override {
        // A refused Add returns 0 without using up the allowance; refuseAfter_ at -1 never
        // refuses, and repeated names count against it too.
        if (name.empty() || name.size() > kMaxAtomName || refuseAfter_ == 0) return 0;
        if (refuseAfter_ > 0) --refuseAfter_;
        const std::string folded = Fold(std::string(name));
        if (auto found = byName_.find(folded); found != byName_.end()) {
            ++entries_[found->second].references;
            return found->second;
        }
        Atom atom = next_++;
        // The first spelling is kept; a later Add in other case gets this atom, and GetName
        // returns that first spelling.
        entries_[atom] = {std::string(name), 1};
        byName_[folded] = atom;
        return atom;
    }
    bool GetName(Atom atom, std::string& name) override {
        auto found = entries_.find(atom);
        if (found == entries_.end()) return false;
        name = found->second.name;
        return true;
    }
    void Delete(Atom atom) override {
        auto found = entries_.find(atom);
        // An unknown atom is ignored, and an atom with references left stays.
        if (found == entries_.end() || --found->second.references > 0) return;
        byName_.erase(Fold(found->second.name));
        entries_.erase(found);
    }
    // Puts a name in directly, as another program would.
    Atom Put(const std::string& name) { return Add(name); }
    int References(Atom atom) const {
        auto found = entries_.find(atom);
        // An atom not in the table counts 0 references.
        return found == entries_.end() ? 0 : found->second.references;
    }
    size_t Size() const { return entries_.size(); }
    void RefuseAfter(int adds) { refuseAfter_ = adds; }

private:
    struct Entry {
        std::string name;
        int references;
    };
    static std::string Fold(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    std::map<Atom, Entry> entries_;
    std::map<std::string, Atom> byName_;  // folded name -> atom
    Atom next_ = 0xC000;
    int refuseAfter_ = -1;
};

}  // namespace formserver::testing
