#include <windows.h>
#include <shellapi.h>

#include "importdata/file_ops.h"

namespace importdata {

bool CopyFileForArchive(const std::string& source, const std::string& target, void* ownerWindow) {
    // The shell wants lists of names, each list ending with an empty name.
    const std::string from = source + '\0' + '\0';
    const std::string to = target + '\0' + '\0';
    SHFILEOPSTRUCTA operation{};
    operation.hwnd = static_cast<HWND>(ownerWindow);
    operation.wFunc = FO_COPY;
    operation.pFrom = from.c_str();
    operation.pTo = to.c_str();
    // No questions, missing folders created; failures are reported by our own message
    // instead of the shell's, so the user sees one box naming the archive copy.
    operation.fFlags = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_SILENT | FOF_NOERRORUI;
    return SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace importdata
