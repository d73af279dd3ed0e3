// Round trips through the link against the reference server, next to the bare cost of
// the same work measured in the same run: a cross-process SendMessageA of message 1033,
// and adding, reading and deleting the atoms of a 65,000-byte chain.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/stopwatch.h"
#include "formserver/atom_chain.h"
#include "formserver/global_atom_table.h"
#include "formserver/link.h"
#include "refserver/testing/server_folder.h"

namespace {

using bench::Median;
using bench::Now;

// Returns the milliseconds one call of work takes; callers divide by their own repeat count.
double TimeMs(const std::function<void()>& work) {
    double start = Now();
    work();
    return Now() - start;
}

// Appends numbered lines such as "Pole0=wartość 0\r\n" and "Pole1=wartość 7\r\n" until at least
// length characters exist, then cuts to exactly length, so the last line may stop mid-way.
std::string FieldText(size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += "Pole" + std::to_string(i) + "=wartość " + std::to_string(i * 7) + "\r\n";
    text.resize(length);
    return text;
}

}  // namespace

int main() {
    using namespace formserver;
    refserver::testing::ServerFolder folder;
    folder.Set("server", "Log", "");
    HWND server = folder.Start();
    // Either a null window or a zero from StartFormServer ends the run before any timing.
    if (!server || StartFormServer() == 0) {
        std::printf("reference server did not start\n");
        return 1;
    }
    ServerForm form = CreateServerForm("BENCH", "id");
    const std::string text = FieldText(65000);

    // The names of the chain's atoms, for the bare atom cost.
    std::vector<std::string> names;
    {
        // The chain is packed once only to learn its atom names; the block ends the atoms' owner
        // before the timed loops add those names again themselves.
        OwnedAtoms atoms(GlobalAtoms());
        PackAtomChain(GlobalAtoms(), text, atoms.List());
        for (Atom atom : atoms.List()) {
            std::string name;
            // Zero atoms and names that cannot be read are left out, so names.size() may be below
            // the atom count.
            if (atom && GlobalAtoms().GetName(atom, name)) names.push_back(name);
        }
    }

    // Each of the 5 rounds times 2000 calls and keeps the mean per call; Median then takes the
    // third smallest of the 5 means.
    const int messageRounds = 2000;
    std::vector<double> bareMessage, linkVersion;
    for (int round = 0; round < 5; ++round) {
        bareMessage.push_back(TimeMs([&] {
                                  for (int i = 0; i < messageRounds; ++i) SendMessageA(server, WM_USER + 9, 0, 0);
                              }) / messageRounds);
        linkVersion.push_back(TimeMs([&] {
                                  for (int i = 0; i < messageRounds; ++i) GetServerVersion();
                              }) / messageRounds);
    }

    std::vector<double> bareChain, linkSend, linkRead;
    // 65,300 bytes leave 300 bytes of room above the 65,000 expected back.
    std::vector<char> buffer(65300);
    std::vector<ATOM> added(names.size());
    // 256 bytes hold any global atom name, which the system caps at 255 characters.
    char name[256];
    for (int round = 0; round < 30; ++round) {
        bareChain.push_back(TimeMs([&] {
            for (size_t i = 0; i < names.size(); ++i) added[i] = GlobalAddAtomA(names[i].c_str());
            for (ATOM atom : added) GlobalGetAtomNameA(atom, name, sizeof name);
            for (ATOM atom : added) GlobalDeleteAtom(atom);
            // One cross-process message is timed with the atom work, so the bare figure also pays
            // a round trip to the server.
            SendMessageA(server, WM_USER + 9, 0, 0);
        }));
        linkSend.push_back(TimeMs([&] {
            // Each send must report 65,000 bytes; a shortfall is printed, but the sample is still
            // kept.
            if (SendFormFields(form, text, 0) != 65000) std::printf("send failed\n");
        }));
        linkRead.push_back(TimeMs([&] {
            if (ReadFormFields(form, buffer.data(), 65300, false) != 65000) std::printf("read failed\n");
        }));
    }

    // Of 30 samples, the median is the 16th smallest (index 15).
    const double message = Median(bareMessage), version = Median(linkVersion);
    const double bare = Median(bareChain), send = Median(linkSend), read = Median(linkRead);
    std::printf("formserver round trips (medians)\n");
    std::printf("  bare SendMessageA 1033           %8.3f ms\n", message);
    std::printf("  link request 0 (GetServerVersion) %7.3f ms   ratio %.2f\n", version, version / message);
    std::printf("  bare %zu atoms add+read+delete + message %7.3f ms\n", names.size(), bare);
    std::printf("  link send 65,000 bytes (5)       %8.3f ms   ratio %.2f\n", send, send / bare);
    std::printf("  link read-back 65,000 bytes (6)  %8.3f ms   ratio %.2f\n", read, read / bare);
    // For example, send 1.2 ms, read 1.4 ms and bare 1.0 ms give 2.6 / 2.0 = 1.30, just at the
    // aim.
    std::printf("  send + read-back vs 2 x bare                  ratio %.2f (aim <= 1.30)\n", (send + read) / (2 * bare));
    ReleaseServerForm(form);
    return 0;
}
