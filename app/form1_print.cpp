// The show and print commands and the automatic print of an unattended start.
#include "app/form1.h"

namespace app {

void TForm1::btn_pokazClick() {
    // Showing a form in the form server joins here with the form controller.
}

void TForm1::listaFormDblClick() { btn_pokaz.Click(); }

void TForm1::btn_drukujClick() { PrintForms(); }

void TForm1::PrintForms() {
    // Printing the checked forms (or the current one) joins here with the form controller.
}

void TForm1::Timer1Timer() {
    Timer1.SetEnabled(false);
    if (AutoPrint) PostMessageA(Handle(), WM_PRINTFORMS, 1, 0);
}

void TForm1::WmPrintForms(WPARAM wParam, LPARAM) {
    if (wParam == 1) PrintForms();
}

}  // namespace app
