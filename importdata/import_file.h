#pragma once
// Reading an import file into form records.
#include <functional>
#include <memory>
#include <string>

#include "importdata/formul.h"

namespace importdata {

// One list entry to be: the caption and its record.
using AddFormEntry = std::function<void(std::string caption, std::unique_ptr<TFormul> record)>;

// Reads importDir + fileName through the INI facade and hands over one entry per form
// with a symbol, in form order. A locked file whose wait the user cancels throws
// framework::EAbort, after the entries already handed over.
void LoadImportFile(const std::string& importDir, const std::string& fileName, const AddFormEntry& addEntry);

}  // namespace importdata
