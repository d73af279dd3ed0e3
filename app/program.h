#pragma once
// The program: application title, the main window, the message loop and the shutdown.

namespace app {

int main();

}  // namespace app
