#pragma once
// The file-open dialog component; Execute shows it through framework/dialogs.h.
#include <string>

#include "framework/component.h"

namespace framework {

class TOpenDialog : public TComponent {
public:
    using TComponent::TComponent;
    std::string Title, Filter, DefaultExt, InitialDir, FileName;
    bool PathMustExist = false;
    bool FileMustExist = false;
    // True when a file was chosen (then in FileName).
    bool Execute();
};

// The folder dialog component (the system's modern folder picker).
class TSelectDirectory : public TComponent {
public:
    using TComponent::TComponent;
    std::string Title, InitialDir, Directory;
    // True when a folder was chosen (then in Directory).
    bool Execute();
};

}  // namespace framework
