#pragma once
// The reference server's settings, read from refserver.ini beside its executable.
//
// [server]  Version=6             protocol version answered to request 0 (3 to 6)
//           Spool=spool           folder for printouts (relative to the server's folder)
//           Log=                  request log file (relative or absolute); empty = none
//           StartDelay=0          ms to wait before the server windows are created
//           QuitOnClientExit=1    end after request 4 when no form is left open and no
//                                 request came in the last ClientQuietTime ms (else
//                                 once that holds, checked again after that time)
//           ClientQuietTime=3000
// [script]  CloseAfter=0          ms after which a shown form is closed by itself
//                                 (after the [edit] values were typed in); 0 = by the user
//           PrintDialog=          ok | cancel: answer the page-range dialog by itself
//           PrintRange=           first-last typed into the dialog before "ok"
//           PrintDialogDelay=100  ms before the dialog is answered
//           RefuseCreate=0        1 = request 1 answers 0
//           RefuseRelease=0       1 = request 2 answers 1 (not released)
//           RefuseShow=0          number of show requests to answer with 0
//           BreakFieldAnswer=0    1 = the field answer's chain breaks off after its first
//                                 piece (its link names an atom that no longer exists)
//           RefusePrint=          caption of a form whose direct print answers 0
//                                 (not printed); empty = every print is done
//           EndAtCreate=0         the create request of this number (counted from the
//                                 server's start) finds the server ending: answered 0
//                                 as its windows go and it ends
// [edit]    name=value            typed into the shown form's fields (not read-only ones)
// [calc]    name=value            set by a calculating send (data flag 2)
// [errors]  lines                 the error list answered to request 17
// The [script], [edit], [calc] and [errors] sections are read again whenever the file
// changes, so a test can change them while the server runs.
#include <string>
#include <utility>
#include <vector>

namespace refserver {

using NameValues = std::vector<std::pair<std::string, std::string>>;

enum class DialogAnswer { User, Ok, Cancel };

struct Script {
    unsigned closeAfterMs = 0;
    DialogAnswer printDialog = DialogAnswer::User;
    unsigned printFrom = 0;
    unsigned printTo = 0;
    unsigned printDialogDelayMs = 100;
    bool refuseCreate = false;
    bool refuseRelease = false;
    int refuseShow = 0;
    bool breakFieldAnswer = false;
    std::string refusePrint;
    unsigned endAtCreate = 0;
    NameValues edits;
    NameValues calc;
    std::vector<std::string> errors;
};

struct ServerConfig {
    std::string folder;  // the executable's folder, with a final backslash
    std::string iniPath;
    int version = 6;
    std::string spoolDir;  // with a final backslash
    std::string logPath;
    unsigned startDelayMs = 0;
    bool quitOnClientExit = true;
    unsigned clientQuietMs = 3000;
    Script script;
};

ServerConfig LoadConfig();
// Reads the scripted part again when the INI file has changed since the last look.
bool RefreshScript(ServerConfig& config);

}  // namespace refserver
