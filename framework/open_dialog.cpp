/*
 * Both Execute methods copy the component's properties and the application's dialog owner into a
 * request, then show the system dialog. They write the choice back only when one was made, so a
 * cancel leaves FileName or Directory as it was.
 */
#include "framework/open_dialog.h"

#include "framework/application.h"
#include "framework/dialogs.h"

namespace framework {

bool TOpenDialog::Execute() {
    FileDialogRequest request{Title, Filter, DefaultExt, InitialDir, FileName, PathMustExist, FileMustExist,
                              Application().DialogOwner()};
    std::optional<std::string> chosen = ShowFileOpenDialog(request);
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

bool TSelectDirectory::Execute() {
    FolderDialogRequest request{Title, InitialDir, Application().DialogOwner()};
    std::optional<std::string> chosen = ShowFolderDialog(request);
    if (!chosen) return false;
    Directory = *chosen;
    return true;
}

}  // namespace framework
