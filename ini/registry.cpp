#include "ini/registry.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "framework/cp1250.h"

namespace ini {
namespace {

int keepAllScopes = 0;  // living KeepReleasedDocuments; process-wide, like the registry

}  // namespace

tPlikiIni::tPlikiIni() { entries_.SetSorted(true); }

tPlikiIni::~tPlikiIni() {
    keep_.clear();
    entries_.Clear();
}

int tPlikiIni::IndexOf(const std::string& fileName) const {
    int index = 0;
    return entries_.Find(framework::cp1250::UpperCase(fileName), index) ? index : -1;
}

tListaIni& tPlikiIni::DocumentAt(int index) const { return *static_cast<tListaIni*>(entries_.Objects(index)); }

tListaIni* tPlikiIni::FindDocument(const std::string& fileName) const {
    const int index = IndexOf(fileName);
    return index < 0 ? nullptr : &DocumentAt(index);
}

void tPlikiIni::Unregister(int index) {
    tListaIni* document = &DocumentAt(index);
    keep_.erase(std::remove(keep_.begin(), keep_.end(), document), keep_.end());
    entries_.Delete(index);
}

tListaIni& tPlikiIni::OpenDocument(const std::string& fileName, const framework::TStringList* lines, uint32_t flags) {
    if (IndexOf(fileName) < 0) {
        std::unique_ptr<tListaIni> created = tListaIni::Open(fileName, flags, lines);
        // Opening may have waited in a message box, whose messages may have opened the
        // same name meanwhile: then that registered document is the one to use.
        if (IndexOf(fileName) < 0) {
            tListaIni& document = *created;
            document.SetUseCount(1);
            entries_.AddObject(framework::cp1250::UpperCase(fileName), std::move(created));
            return document;
        }
    }
    tListaIni& document = DocumentAt(IndexOf(fileName));
    document.SetFlags(flags);
    // Counted as used before the re-read, so that an open and close run by a message
    // box of the re-read neither keeps nor drops the document meanwhile.
    document.SetUseCount(document.UseCount() + 1);
    const auto kept = std::find(keep_.begin(), keep_.end(), &document);
    if (kept != keep_.end()) {
        keep_.erase(kept);
        try {
            document.RefreshIfChanged();
        } catch (...) {
            // A re-read cut short leaves a partial document: it must not be reused.
            document.SetUseCount(document.UseCount() - 1);
            if (document.UseCount() == 0) Unregister(IndexOf(fileName));
            throw;
        }
    }
    if (flags & tListaIni::kDiscardOnReopen) document.ClearSections();
    if (lines) document.ParseLines(lines);
    return document;
}

void tPlikiIni::CloseDocument(const std::string& fileName) {
    const int index = IndexOf(fileName);
    if (index < 0) return;
    tListaIni& document = DocumentAt(index);
    if (document.UseCount() >= 2) {
        document.SetUseCount(document.UseCount() - 1);
        return;
    }
    if (document.UseCount() <= 0) {
        Unregister(index);
        return;
    }
    // The last user leaves: the document is written and kept, and kept also when
    // writing it fails (the error then goes on to the caller).
    // A change made by a message box of the save is written by one more round.
    std::exception_ptr error;
    try {
        do document.SaveFile();
        while (document.Dirty());
    } catch (...) {
        error = std::current_exception();
    }
    // A message box of the save may have let another user in, who still holds it.
    document.SetUseCount(document.UseCount() - 1);
    if (document.UseCount() > 0) {
        if (error) std::rethrow_exception(error);
        return;
    }
    keep_.push_back(&document);
    if (keepAllScopes == 0) TrimKeepList();
    if (error) std::rethrow_exception(error);
}

void tPlikiIni::TrimKeepList() {
    if (keep_.size() <= kKeepCount) return;
    // The oldest kept documents leave the registry: reopening one reads its file again.
    const size_t leaving = keep_.size() - kKeepCount;
    std::vector<const tListaIni*> oldest(keep_.begin(), keep_.begin() + static_cast<std::ptrdiff_t>(leaving));
    const std::less<const tListaIni*> order;
    std::sort(oldest.begin(), oldest.end(), order);
    keep_.erase(keep_.begin(), keep_.begin() + static_cast<std::ptrdiff_t>(leaving));
    for (int i = entries_.Count() - 1; i >= 0; --i)
        if (std::binary_search(oldest.begin(), oldest.end(), &DocumentAt(i), order)) entries_.Delete(i);
}

void tPlikiIni::FlushDocument(const std::string& fileName) {
    tListaIni* document = FindDocument(fileName);
    if (!document) return;
    const uint32_t flags = document->Flags();
    document->SetFlags(flags & ~tListaIni::kNeverSave);
    try {
        document->SaveFile();
    } catch (...) {
        document->SetFlags(flags);
        throw;
    }
    document->SetFlags(flags);
}

void tPlikiIni::CloseAllDocuments() {
    std::exception_ptr firstError;
    auto close = [this, &firstError](const std::string& key) {
        try {
            CloseDocument(key);
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
    };
    // From the last entry to the first; each round unregisters the last entry.
    while (entries_.Count() > 0) {
        const int last = entries_.Count() - 1;
        const std::string key = entries_[last];
        tListaIni& document = DocumentAt(last);
        if (document.UseCount() > 0) {
            document.SetUseCount(1);
            close(key);
        }
        close(key);
    }
    keep_.clear();
    entries_.Clear();
    if (firstError) std::rethrow_exception(firstError);
}

namespace {

// Constant-initialised, so it is usable from any static initialiser; its destructor
// is a last resort for a program that did not call ShutdownIniEngine().
struct EngineHolder {
    std::unique_ptr<tPlikiIni> registry;
    ~EngineHolder() {
        try {
            ShutdownIniEngine();
        } catch (...) {
        }
    }
};
EngineHolder engine;

}  // namespace

KeepReleasedDocuments::KeepReleasedDocuments() { ++keepAllScopes; }

KeepReleasedDocuments::~KeepReleasedDocuments() {
    if (--keepAllScopes == 0)
        if (tPlikiIni* registry = ExistingIniRegistry()) registry->TrimKeepList();
}

tPlikiIni& IniRegistry() {
    if (!engine.registry) engine.registry = std::make_unique<tPlikiIni>();
    return *engine.registry;
}

tPlikiIni* ExistingIniRegistry() { return engine.registry.get(); }

void ShutdownIniEngine() {
    if (!engine.registry) return;
    // The registry stays reachable while its documents are written, then goes.
    struct Discard {
        ~Discard() { engine.registry.reset(); }
    } discard;
    engine.registry->CloseAllDocuments();
}

}  // namespace ini
