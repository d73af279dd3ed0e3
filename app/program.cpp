#include "app/program.h"

#include "app/form1.h"
#include "framework/application.h"
#include "ini/registry.h"

namespace app {

// Shutdown order: the message loop ends and the termination procedures run (inside
// Run), the INI engine writes what is still open, then the main window is destroyed
// (which gives the focus back to the caller and writes the settings file).
int main() {
    framework::TApplication& application = framework::Application();
    application.Initialize();
    application.SetTitle(kProgramTitle);
    try {
        application.CreateForm<TForm1>();
    } catch (...) {
        application.HandleException();
        application.Finalize();
        return 1;
    }
    application.Run();
    try {
        ini::ShutdownIniEngine();
    } catch (...) {
        application.HandleException();
    }
    application.Finalize();
    return 0;
}

}  // namespace app
