// The forms this program has open in the server, released when the program ends.
#include "formserver/link_state.h"
#include "formserver/link_testing.h"
#include "framework/terminate_procs.h"

namespace formserver {

using detail::State;

void InitFormServerLink() {
    auto& state = State();
    if (state.openForms) return;
    framework::AddTerminateProc(FormServerLinkExit);
    state.openForms = std::make_unique<std::vector<ServerForm>>();
    state.payloadLines = std::make_unique<framework::TStringList>();
    state.payloadLines->SetSorted(false);
}

void FormServerLinkExit() {
    auto& state = State();
    if (state.openForms) {
        // Backwards: a confirmed release removes its entry, the earlier ones stay put.
        for (size_t i = state.openForms->size(); i-- > 0;) {
            if (i < state.openForms->size()) ReleaseServerForm((*state.openForms)[i]);
        }
    }
    state.payloadLines.reset();
    state.openForms.reset();
    NotifyServerClientExit();
}

bool FormServerLinkInitialized() { return State().openForms != nullptr; }

std::vector<ServerForm> OpenServerForms() {
    return State().openForms ? *State().openForms : std::vector<ServerForm>();
}

}  // namespace formserver
