#include "app/program.h"

#include "app/form1.h"
#include "app/run_log.h"
#include "framework/application.h"
#include "ini/registry.h"

namespace app {

// Shutdown order: the message loop ends and the termination procedures run (inside
// Run), the INI engine writes what is still open, then the main window is destroyed
// (which gives the focus back to the caller and writes the settings file).
// The exit status tells a calling program whether the last print command left checked
// forms unprinted (1) or not (0).
int main() {
    framework::TApplication& application = framework::Application();
    application.Initialize();
    application.SetTitle(kProgramTitle);
    TForm1* form = nullptr;
    try {
        form = application.CreateForm<TForm1>();
    } catch (...) {
        application.HandleException();
        application.Finalize();
        TheRunLog().Write("Koniec, kod wyjścia: 1");
        return 1;
    }
    application.Run();
    const int exitCode = form->ExitCode();
    try {
        ini::ShutdownIniEngine();
    } catch (...) {
        application.HandleException();
    }
    application.Finalize();
    TheRunLog().Write("Koniec, kod wyjścia: " + std::to_string(exitCode));
    return exitCode;
}

}  // namespace app
