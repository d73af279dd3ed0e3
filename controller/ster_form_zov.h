#pragma once
// TSterFormZOV: the non-visual component through which a window drives one form
// instance in the form server: activate (find or start the server and create the
// form), send the field lines and tax scale, show the form modally, print it with or
// without the server's dialog, read the edited lines and the error list back.
// Every request goes through the form-server link (formserver/link.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/component.h"
#include "framework/exceptions.h"
#include "framework/string_list.h"

namespace controller {

// Bounds of the texts the server takes.
constexpr size_t kSymbolLength = 20;      // TSymbolFormul
constexpr size_t kIdentLength = 50;       // TIdentFormul
constexpr size_t kCaptionLength = 250;    // TCaptionFormul

class ESterFormZOV : public framework::Exception {
public:
    using framework::Exception::Exception;
};

class TSterFormZOV : public framework::TComponent {
public:
    explicit TSterFormZOV(framework::TComponent* owner);
    ~TSterFormZOV() override;

    // Published properties, in the order they are stored.
    const std::string& SerwerPath() const { return serwerPath_; }
    void SetSerwerPath(std::string path) { serwerPath_ = std::move(path); }
    const std::string& Symbol() const { return symbol_; }
    void SetSymbol(std::string_view symbol) { symbol_ = symbol.substr(0, kSymbolLength); }
    // The effective identifier: the stored one, else Symbol + "_" + the program's file
    // name (cut to 50), else empty.
    std::string Identyfikator() const;
    const std::string& StoredIdentyfikator() const { return identyfikator_; }
    void SetIdentyfikator(std::string_view identifier) { identyfikator_ = identifier.substr(0, kIdentLength); }
    bool Active() const { return formHandle_ > 0; }
    void SetActive(bool active);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption) { caption_ = caption.substr(0, kCaptionLength); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    bool SaveQuery() const { return saveQuery_; }
    void SetSaveQuery(bool value) { saveQuery_ = value; }
    bool HideSave() const { return hideSave_; }
    void SetHideSave(bool value) { hideSave_ = value; }
    // Calculate implies AutoFormat: switching AutoFormat off switches Calculate off,
    // switching Calculate on switches AutoFormat on.
    bool AutoFormat() const { return autoFormat_; }
    void SetAutoFormat(bool value);
    bool Calculate() const { return calculate_; }
    void SetCalculate(bool value);
    uint8_t ErrorLevel() const { return errorLevel_; }
    void SetErrorLevel(uint8_t value) { errorLevel_ = value; }
    bool Convert() const { return convert_; }
    void SetConvert(bool value) { convert_ = value; }
    // The owned lists. Loading stored settings fills Fields() and TaxScale() directly;
    // SetFields/SetTaxScale copy a list in and mark it for sending (a null list changes
    // nothing).
    framework::TStringList& Fields() { return *fields_; }
    const framework::TStringList& Fields() const { return *fields_; }
    void SetFields(const framework::TStringList* lines);
    const framework::TStringList& ErrorList() const { return *errorList_; }
    framework::TStringList& TaxScale() { return *taxScale_; }
    const framework::TStringList& TaxScale() const { return *taxScale_; }
    void SetTaxScale(const framework::TStringList* lines);
    bool SilentPrint() const { return silentPrint_; }
    void SetSilentPrint(bool value) { silentPrint_ = value; }
    int32_t PrinterIndex() const { return printerIndex_; }
    void SetPrinterIndex(int32_t value) { printerIndex_ = value; }

    // State that is not stored.
    int32_t FormHandle() const { return formHandle_; }
    bool FieldsPending() const { return fieldsPending_; }
    bool TaxScalePending() const { return taxScalePending_; }
    uint16_t FromPage = 0;  // page range for direct printing, updated from the server
    uint16_t ToPage = 0;
    bool Modified = false;  // the server reports the form's data as changed
    // The last read-back took the whole field text from a form instance that had been
    // sent Fields: only such lines may be saved. False after a field answer whose chain
    // broke off (Fields then keep their lines), after a read-back of an instance that
    // never received the data, and from the start of each ShowForm until its read-back.
    bool ReadBackWhole() const { return readBackWhole_; }

    uint8_t DataFlags() const;
    int32_t ShowFlags() const;

    // Shows the form modally (activating first); the server's window handle, 0 when
    // the form could not be shown. Raises ESterFormZOV when it cannot be activated.
    int32_t ShowForm();
    // Both raise ESterFormZOV on an inactive component; false when not printed.
    bool PrintWithDialog();
    bool PrintDirect();

protected:
    void Loaded() override;
    // Sends the pending (or, forced, all) tax scale and field lines.
    void TransmitData(bool force);
    // Sends what is pending, then reads the field lines and the error list back.
    void ReadBack();
    // Before a show: when the server holds changed data, takes them back unconverted and
    // sends them again without formatting or calculation.
    void RefreshData();

private:
    void* OwnerWindow() const;
    // The form in the server was created for the symbol and identifier now set. Data
    // are never sent to, shown on or printed from a form created for others (when the
    // server refused to release it).
    bool FormFits() const;
    void RequireFittingForm(const char* message) const;
    void Activate();
    void Deactivate();

    std::string serwerPath_;
    std::string symbol_;
    std::string identyfikator_;
    std::string caption_;
    bool readOnly_ = false;
    bool saveQuery_ = false;
    bool hideSave_ = false;
    bool autoFormat_ = true;
    bool calculate_ = true;
    uint8_t errorLevel_ = 0;
    bool convert_ = true;
    std::unique_ptr<framework::TStringList> fields_;
    std::unique_ptr<framework::TStringList> errorList_;
    std::unique_ptr<framework::TStringList> taxScale_;
    bool silentPrint_ = false;
    int32_t printerIndex_ = 0;

    int32_t formHandle_ = 0;
    std::string formSymbol_;  // what the form in the server was created for
    std::string formIdent_;
    bool fieldsPending_ = false;
    bool taxScalePending_ = false;
    bool formFilled_ = false;  // the form instance of formHandle_ has been sent Fields
    bool readBackWhole_ = false;
};

// Selects the default server variant and finds or starts the server from its
// installation directory (win.ini); true when a server window is there.
bool ConnectFormServer();
// The same from the given directory (pagealt.exe or pagehost.exe there).
bool ConnectFormServerAt(const std::string& directory);

}  // namespace controller
