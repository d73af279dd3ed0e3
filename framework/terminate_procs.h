#pragma once
// Procedures that run once when the program terminates: after the main message loop
// has ended and before the main window is destroyed, in the order registered.
#include <functional>

namespace framework {

void AddTerminateProc(std::function<void()> proc);
// Runs and forgets every registered procedure; an error in one does not stop the rest.
void CallTerminateProcs();

}  // namespace framework
