/*
 * Keeps registered procedures in a function-local static vector.
 */
#include "framework/terminate_procs.h"

#include <vector>

namespace framework {
namespace {
std::vector<std::function<void()>>& Procs() {
    static std::vector<std::function<void()>> procs;
    return procs;
}
}  // namespace

void AddTerminateProc(std::function<void()> proc) { Procs().push_back(std::move(proc)); }

void CallTerminateProcs() {
    std::vector<std::function<void()>> procs;
    // Swapping the list out empties the registry before any procedure runs, so one registered
    // during the run is not called, and a second call runs nothing.
    procs.swap(Procs());
    for (auto& proc : procs) {
        try {
            proc();
        } catch (...) {
        }
    }
}

}  // namespace framework
