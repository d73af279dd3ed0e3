#pragma once
// The client side of the form-server link: finding or starting the server window,
// every request of the window-message protocol (message 1033, texts in global atoms
// and atom chains), and the list of forms open in the server with the shutdown.
// One thread; all state is process-wide and private to the link.
#include <windows.h>

#include <cstdint>
#include <string>

namespace formserver {

using ServerForm = int32_t;  // positive handle answered by the server; 0 = none

// Discovery and launch.
void SelectServerVariant(int32_t flags);
uint16_t StartFormServer();
uint16_t StartFormServerAt(const char* directory);  // nullptr = no directory
int32_t GetServerVersion();
void NotifyServerClientExit();
// Whether the server window the link last found still exists: false once the server
// has ended (its window goes with it).
bool ServerWindowAlive();
void BeginBusyCursor();
void EndBusyCursor();
void ProcessPendingMessages();
uint16_t ToServerHandle16(HWND window);
HWND FromServerHandle16(uint16_t handle);

// Requests.
ServerForm CreateServerForm(const std::string& symbol, const std::string& identifier);
bool ReleaseServerForm(ServerForm form);
HWND ShowServerForm(ServerForm form, const std::string& caption, HWND owner, int32_t showFlags);
int32_t SendFormFields(ServerForm form, const std::string& text, uint8_t dataFlags);
int32_t SendTaxScale(ServerForm form, const std::string* text);  // nullptr = absent
int32_t ReadFormFields(ServerForm form, char* buffer, int32_t capacity, bool convert);
int32_t ReadFormErrors(ServerForm form, char* buffer, int32_t capacity);
// The same reads without a buffer's bound: the answer's whole text (empty when it
// carried none). `whole` is false when its chain broke off (a link to an atom that
// cannot be read, or a loop): the text is then only a part of the answer.
struct AnswerText {
    std::string text;
    bool whole = true;
};
AnswerText ReadFormFieldsText(ServerForm form, bool convert);
AnswerText ReadFormErrorsText(ServerForm form);
bool PrintServerFormWithDialog(ServerForm form, const std::string& caption, HWND owner, uint16_t& firstPage,
                               uint16_t& lastPage);
bool PrintServerFormDirect(ServerForm form, const std::string& caption, HWND owner, uint16_t firstPage,
                           uint16_t lastPage, int silent, int32_t printerIndex);
bool GetServerPageRange(ServerForm form, uint16_t& firstPage, uint16_t& lastPage);
uint16_t IsServerFormModified(ServerForm form);

// Open-forms list: set up once by the first form controller; the shutdown runs as a
// termination procedure of the application.
void InitFormServerLink();

}  // namespace formserver
