#pragma once
// The process's registry of open INI documents: one document per file name as the
// opener wrote it (upper-cased, no path normalisation), its users counted. A document
// whose last user leaves is written if changed and kept for reuse; the ten most recently
// released are kept, an older one leaves the registry (all of them while a
// KeepReleasedDocuments lives). A kept document reopened is re-read if its file's size
// or last-write time changed.
//
// The program ends the engine with ShutdownIniEngine() when its modules are finalised
// (after the message loop and the termination procedures, before the main window is
// destroyed): every document still in use is written, and the registry is discarded.
#include <cstdint>
#include <deque>
#include <string>

#include "framework/string_list.h"
#include "ini/document.h"

namespace ini {

class tPlikiIni {
public:
    static constexpr size_t kKeepCount = 10;

    tPlikiIni();
    ~tPlikiIni();
    tPlikiIni(const tPlikiIni&) = delete;
    tPlikiIni& operator=(const tPlikiIni&) = delete;

    // Registers a new document or reuses the registered one; flags as tListaIni.
    // A cancelled wait on a locked file throws framework::EAbort and leaves nothing
    // registered under the name. An open whose wait showed a message box returns the
    // document registered under the name meanwhile, if any (the box runs the program's
    // messages, which may open the same file).
    tListaIni& OpenDocument(const std::string& fileName, const framework::TStringList* lines, uint32_t flags);
    // A change made while the last user's save waited in a message box is written too.
    void CloseDocument(const std::string& fileName);
    // Writes the document now if it is dirty, even when opened with kNeverSave.
    void FlushDocument(const std::string& fileName);
    // Writes and unregisters every document; errors are raised after all are closed.
    void CloseAllDocuments();

    // For tests and diagnostics.
    tListaIni* FindDocument(const std::string& fileName) const;
    int DocumentCount() const { return entries_.Count(); }
    size_t KeptCount() const { return keep_.size(); }

    // Cuts the keep list back to the kKeepCount most recently released documents.
    void TrimKeepList();

private:
    int IndexOf(const std::string& fileName) const;
    tListaIni& DocumentAt(int index) const;
    void Unregister(int index);

    framework::TStringList entries_;  // sorted; upper-cased name -> owned tListaIni
    std::deque<tListaIni*> keep_;     // oldest first
};

// While one lives, every document released by its last user is kept for reuse, not only
// the ten most recent: a folder read twice in a row (the list at start-up) reads each
// file once, the second time only looking at its size and last-write time. When the
// last one ends, the keep list is cut back to the ten most recently released.
class KeepReleasedDocuments {
public:
    KeepReleasedDocuments();
    ~KeepReleasedDocuments();
    KeepReleasedDocuments(const KeepReleasedDocuments&) = delete;
    KeepReleasedDocuments& operator=(const KeepReleasedDocuments&) = delete;
};

// The registry, created on first use; none after ShutdownIniEngine().
tPlikiIni& IniRegistry();
tPlikiIni* ExistingIniRegistry();
// Writes every document still open and discards the registry. Documents are closed
// even when writing one fails; the first error is raised afterwards. A later facade
// starts a new registry.
void ShutdownIniEngine();

}  // namespace ini
