#pragma once
// Printing writes a readable printout of the form into the spool folder, one file per
// print, named "<number>_<symbol>.txt", the number of four digits counting up from 0001.
#include <string>

#include "refserver/form_store.h"

namespace refserver {

struct PrintJob {
    std::string caption;
    unsigned firstPage = 1;
    unsigned lastPage = 1;
    bool throughDialog = false;
    std::string silent;        // direct print of a version 5+ server: "0" or "1"
    std::string printerIndex;  // likewise
};

// The path of the file written; empty when it could not be written.
std::string WritePrintout(const std::string& spoolDir, const Form& form, const PrintJob& job);

}  // namespace refserver
