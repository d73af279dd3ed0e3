/*
 * Builds the main window: it constructs the components, lays out the list and the right-hand
 * button panel, and sets the hints, the import file dialog, the timer, the placement storage and
 * the controller's stored settings. It then routes every event and the WM_PRINTFORMS message to
 * TForm1's handlers. The constructor makes this window the default owner of message boxes, and the
 * destructor gives back the owner it replaced. Settings() reaches the INI document through
 * FormPlacement1's ApplIni, and ProgramArguments lists the command line for the start-up code.
 */
#include "app/form1.h"

#include "framework/application.h"
#include "framework/message_box.h"

namespace app {

using framework::TGlyph;

// Members are initialised in their declaration order in form1.h; the buttons and the check box are
// given Panel1 where the list and the panel are given the form.
TForm1::TForm1()
    : TForm(nullptr, "TForm1"),
      listaForm(this, this),
      Panel1(this, this),
      btn_pokaz(this, &Panel1, "&Pokaż", TGlyph::Show),
      btn_drukuj(this, &Panel1, "&Drukuj", TGlyph::Print),
      btn_katalog(this, &Panel1, "&Katalog", TGlyph::Folder),
      btn_archiwum(this, &Panel1, "Archiwum", TGlyph::Archive),
      bc_Arch(this, &Panel1, "Zapisz\r\nzmiany"),
      BitBtn1(this, &Panel1, std::string(), TGlyph::CheckToggle),
      StatusBar1(this, this),
      FormPlacement1(this),
      Timer1(this),
      OpenDialog1(this),
      SelectDirectory1(this),
      SterFormZOV1(this) {
    SetCaption(kProgramTitle);
    SetBounds(0, 0, 425, 251);
    SetPosition(framework::TPosition::poScreenCenter);

    // This width of 77 is the one the minimum client width below adds to the 150 left for the
    // list.
    Panel1.SetBounds(0, 0, 77, 0);
    Panel1.SetAlign(framework::TAlign::alRight);
    listaForm.SetAlign(framework::TAlign::alClient);
    listaForm.SetItemHeight(13);
    SetActiveControl(&listaForm);

    btn_pokaz.SetBounds(4, 10, 69, 28);
    btn_drukuj.SetBounds(4, 42, 69, 28);
    btn_katalog.SetBounds(4, 85, 69, 28);
    btn_archiwum.SetBounds(4, 117, 69, 28);
    bc_Arch.SetBounds(6, 147, 64, 28);
    bc_Arch.SetChecked(true);
    // Its bottom edge, 184 + 26 = 210, plus a margin of 4 gives the minimum client height of 214
    // below.
    BitBtn1.SetBounds(4, 184, 51, 26);
    // Every control of the panel stays in view (the status bar below comes on top).
    SetMinClientSize(77 + 150, 184 + 26 + 4);

    SetHint(btn_pokaz, "Pokaż bieżący formularz (podgląd i edycja)");
    SetHint(btn_drukuj, "Drukuj zaznaczone formularze (albo bieżący, gdy żaden nie jest zaznaczony)");
    SetHint(btn_katalog, "Wybierz katalog z plikami do importu");
    SetHint(btn_archiwum, "Wybierz katalog archiwum zmienionych formularzy");
    SetHint(bc_Arch, "Zapisuj zmienione wartości w kopii archiwalnej pliku importu");
    SetHint(BitBtn1, "Zaznacz lub odznacz wszystkie");

    OpenDialog1.Title = "Wybierz katalog z plikiem do importu formularzy";
    // The first filter uses the same 1*.dta pattern that RefreshFormList searches for.
    OpenDialog1.Filter = "Pliki do importu|1*.dta|Wszystkie|*.*";
    OpenDialog1.DefaultExt = "DTA";
    OpenDialog1.PathMustExist = true;
    OpenDialog1.FileMustExist = true;

    // It stays off until FormShow arms it, and Timer1Timer turns it off again, so each arming
    // gives a single tick.
    Timer1.SetInterval(10);
    Timer1.SetEnabled(false);

    FormPlacement1.BeginLoading();
    FormPlacement1.SetAppStoragePath("form_miroValt\\");
    FormPlacement1.SetIniSection("form_miroValt");
    FormPlacement1.EndLoading();

    SterFormZOV1.BeginLoading();
    SterFormZOV1.SetIdentyfikator("_FORMUL3.DCL");
    // PrepareController sets Calculate again for every entry from the entry's calc value.
    SterFormZOV1.SetCalculate(false);
    SterFormZOV1.EndLoading();

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnDestroy = [this] { FormDestroy(); };
    // Timer1Timer and CommandEnded post this message with wParam 1; WmPrintForms ignores any other
    // value.
    SetMessageHandler(WM_PRINTFORMS, [this](WPARAM wParam, LPARAM lParam) { WmPrintForms(wParam, lParam); });
    listaForm.OnDblClick = [this] { listaFormDblClick(); };
    listaForm.OnClickCheck = [this] { ShowListStatus(); };
    btn_pokaz.OnClick = [this] { btn_pokazClick(); };
    btn_drukuj.OnClick = [this] { btn_drukujClick(); };
    btn_katalog.OnClick = [this] { btn_katalogClick(); };
    btn_archiwum.OnClick = [this] { btn_archiwumClick(); };
    bc_Arch.OnClick = [this] { bc_ArchClick(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };

    // Boxes of code that knows no window (the INI engine's) belong to this window too.
    previousBoxOwner_ = framework::SetDefaultMessageBoxOwner(Handle());
}

TForm1::~TForm1() { framework::SetDefaultMessageBoxOwner(previousBoxOwner_); }

void TForm1::ShowStatus(const std::string& text) { StatusBar1.SetSimpleText(text); }

// This is null when the placement has no INI storage, so callers check it before reading or
// writing.
placement::TMemIniFile* TForm1::Settings() {
    placement::TAppIniFileStorage* storage = FormPlacement1.ApplIni();
    return storage ? &storage->IniFile() : nullptr;
}

// The loop starts at 1, leaving out the program path; with no arguments the result is empty, and
// that makes FormCreate show btn_katalog.
std::vector<std::string> ProgramArguments() {
    const framework::TApplication& application = framework::Application();
    std::vector<std::string> args;
    for (int i = 1; i <= application.ParamCount(); ++i) args.push_back(application.ParamStr(i));
    return args;
}

}  // namespace app
