#pragma once
// One filled-in form of an import file: the non-empty lines of its section, with the
// file and section it came from. Owned by the list entry that shows it.
#include <string>

#include "framework/string_list.h"

namespace importdata {

class TFormul : public framework::TStringList {
public:
    std::string SourceFile;   // import file name, no directory
    std::string SectionName;  // "form_" + decimal form number
};

}  // namespace importdata
