#include "controller/ster_form_zov.h"

#include <windows.h>

#include "formserver/link.h"
#include "formserver/payload_lines.h"
#include "framework/file_names.h"
#include "framework/files.h"
#include "formserver/protocol.h"

namespace controller {
namespace {

// Name and extension of the running program's executable, as the system reports it.
std::string ExecutableFileName() { return framework::ExtractFileName(framework::ExeFileName()); }

// Signed window handles fit in 32 bits on every Windows (and Wine) there is.
int32_t HandleValue(HWND window) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(window)); }

}  // namespace

bool ConnectFormServer() {
    formserver::SelectServerVariant(0);
    return formserver::StartFormServer() != 0;
}

bool ConnectFormServerAt(const std::string& directory) {
    formserver::SelectServerVariant(0);
    return formserver::StartFormServerAt(directory.c_str()) != 0;
}

TSterFormZOV::TSterFormZOV(framework::TComponent* owner)
    : framework::TComponent(owner),
      fields_(std::make_unique<framework::TStringList>()),
      errorList_(std::make_unique<framework::TStringList>()),
      taxScale_(std::make_unique<framework::TStringList>()) {
    formserver::InitFormServerLink();
}

TSterFormZOV::~TSterFormZOV() {
    // At program end the link's shutdown has usually released the form already; the
    // release sent here then concerns a form the server no longer holds.
    try {
        Deactivate();
    } catch (...) {
    }
}

std::string TSterFormZOV::Identyfikator() const {
    if (!identyfikator_.empty()) return identyfikator_;
    if (symbol_.empty()) return {};
    return (symbol_ + "_" + ExecutableFileName()).substr(0, kIdentLength);
}

void TSterFormZOV::SetAutoFormat(bool value) {
    autoFormat_ = value;
    if (!value) calculate_ = false;
}

void TSterFormZOV::SetCalculate(bool value) {
    calculate_ = value;
    if (value) autoFormat_ = true;
}

void TSterFormZOV::SetFields(const framework::TStringList* lines) {
    if (!lines) return;
    fields_->Assign(*lines);
    fieldsPending_ = true;
}

void TSterFormZOV::SetTaxScale(const framework::TStringList* lines) {
    if (!lines) return;
    taxScale_->Assign(*lines);
    taxScalePending_ = true;
}

void TSterFormZOV::Loaded() {
    framework::TComponent::Loaded();
    if (!fields_->Empty()) fieldsPending_ = true;
    if (!taxScale_->Empty()) taxScalePending_ = true;
}

uint8_t TSterFormZOV::DataFlags() const {
    namespace flags = formserver::protocol::data_flags;
    uint8_t result = 0;
    if (autoFormat_) result |= flags::kAutoFormat;
    if (calculate_) result |= flags::kCalculate;
    if (errorLevel_ == 1) result |= flags::kErrorLevel;
    return result;
}

int32_t TSterFormZOV::ShowFlags() const {
    namespace flags = formserver::protocol::show_flags;
    int32_t result = 0;
    if (readOnly_) result |= flags::kReadOnly;
    if (saveQuery_) result |= flags::kSaveQuery;
    if (hideSave_) result |= flags::kHideSave;
    return result;
}

void* TSterFormZOV::OwnerWindow() const { return Owner() ? Owner()->FormWindowHandle() : nullptr; }

void TSterFormZOV::SetActive(bool active) {
    if (active && Active() && !FormFits()) Deactivate();  // a form of another symbol or identifier
    if (active == Active()) return;
    if (active)
        Activate();
    else
        Deactivate();
}

bool TSterFormZOV::FormFits() const { return formSymbol_ == symbol_ && formIdent_ == Identyfikator(); }

void TSterFormZOV::Activate() {
    const std::string identifier = Identyfikator();
    formFilled_ = false;
    // A server that ended by itself between two forms (another program told it that it
    // was leaving) refuses nothing: the form is created once more on a new server.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool connected = serwerPath_.empty() ? ConnectFormServer() : ConnectFormServerAt(serwerPath_);
        if (!connected) return;
        const formserver::ServerForm form = formserver::CreateServerForm(symbol_, identifier);
        if (form > 0) {
            formHandle_ = form;
            formSymbol_ = symbol_;
            formIdent_ = identifier;
            return;
        }
        if (formserver::ServerWindowAlive()) return;
    }
}

void TSterFormZOV::Deactivate() {
    if (formHandle_ > 0 && formserver::ReleaseServerForm(formHandle_)) {
        formHandle_ = 0;
        formFilled_ = false;
    }
}

void TSterFormZOV::RequireFittingForm(const char* message) const {
    if (!Active() || !FormFits()) throw ESterFormZOV(message);
}

void TSterFormZOV::TransmitData(bool force) {
    if (!Active() || !FormFits()) return;
    if (force || taxScalePending_) {
        const std::string text = formserver::PayloadText(*taxScale_);
        if (!text.empty() && formserver::SendTaxScale(formHandle_, &text) != static_cast<int32_t>(text.size()))
            throw ESterFormZOV("Błąd transmisji skali podatkowej do formularza.");
        taxScalePending_ = false;
    }
    if (!force && !fieldsPending_) return;
    const std::string text = formserver::PayloadText(*fields_);
    if (formserver::SendFormFields(formHandle_, text, DataFlags()) != static_cast<int32_t>(text.size()))
        throw ESterFormZOV("Błąd transmisji danych do formularza.");
    fieldsPending_ = false;
    formFilled_ = true;
    Modified = formserver::IsServerFormModified(formHandle_) != 0;
}

void TSterFormZOV::ReadBack() {
    if (!Active() || !FormFits()) return;
    TransmitData(false);
    // The whole answers, however long: a field text cut short would lose the values
    // after the cut (and cut the last one) wherever the lines are saved.
    const formserver::AnswerText fields = formserver::ReadFormFieldsText(formHandle_, convert_);
    if (fields.whole && !fields.text.empty()) fields_->SetText(fields.text);
    readBackWhole_ = fields.whole && formFilled_;
    errorList_->Clear();
    const formserver::AnswerText errors = formserver::ReadFormErrorsText(formHandle_);
    if (!errors.text.empty()) errorList_->SetText(errors.text);
}

void TSterFormZOV::RefreshData() {
    if (!Modified) return;
    const bool convert = convert_;
    convert_ = false;
    ReadBack();
    const bool autoFormat = autoFormat_;
    const bool calculate = calculate_;
    SetAutoFormat(false);
    SetCalculate(false);
    TransmitData(true);
    SetAutoFormat(autoFormat);
    SetCalculate(calculate);
    convert_ = convert;
}

int32_t TSterFormZOV::ShowForm() {
    Modified = false;
    readBackWhole_ = false;
    SetActive(true);
    RequireFittingForm("Otwarcie formularza jest niemożliwe ponieważ formularz nie jest aktywny.");
    TransmitData(false);
    RefreshData();

    const int32_t showFlags = ShowFlags();
    const HWND owner = static_cast<HWND>(OwnerWindow());
    const std::string caption = caption_;
    int32_t answer = HandleValue(formserver::ShowServerForm(formHandle_, caption, owner, showFlags));
    if (answer == 0) {
        // The server may have lost the form instance: create it anew and show once more.
        // A new instance first receives the data as the first one did, so that the user
        // never edits, and never saves, an empty form.
        SetActive(false);
        const bool released = !Active();
        SetActive(true);
        if (released && Active()) {
            TransmitData(true);
            RefreshData();
        }
        answer = HandleValue(formserver::ShowServerForm(formHandle_, caption, owner, showFlags));
    }
    if (answer != 0) {
        Modified = formserver::IsServerFormModified(formHandle_) != 0;
        formserver::GetServerPageRange(formHandle_, FromPage, ToPage);
    }
    ReadBack();
    return answer;
}

bool TSterFormZOV::PrintWithDialog() {
    RequireFittingForm("Operacja nie jest możliwa jeśli formularz nie jest aktywny");
    TransmitData(false);
    const bool printed = formserver::PrintServerFormWithDialog(formHandle_, caption_, static_cast<HWND>(OwnerWindow()),
                                                               FromPage, ToPage);
    ReadBack();
    return printed;
}

bool TSterFormZOV::PrintDirect() {
    RequireFittingForm("Operacja nie jest możliwa jeśli formularz nie jest aktywny");
    TransmitData(false);
    const bool printed = formserver::PrintServerFormDirect(formHandle_, caption_, static_cast<HWND>(OwnerWindow()),
                                                           FromPage, ToPage, silentPrint_ ? 1 : 0, printerIndex_);
    ReadBack();
    return printed;
}

}  // namespace controller
