/*
 * Finds field lines (first character 'P' after code-page-1250 upper-casing) and swaps them for
 * edited lines.
 */
#include "importdata/field_lines.h"

#include "framework/cp1250.h"

namespace importdata {

bool IsFieldLine(std::string_view line) { return !line.empty() && framework::cp1250::Upper(line[0]) == 'P'; }

void ReplaceFieldLines(framework::TStringList& lines, const framework::TStringList& fields) {
    framework::ListUpdate update(lines);
    // Deleting backward keeps the indices still to visit valid.
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (IsFieldLine(lines[i])) lines.Delete(i);
    for (int i = 0; i < fields.Count(); ++i) lines.Add(fields[i]);
}

}  // namespace importdata
