#include "formserver/link.h"
#include "framework/screen.h"

namespace formserver {

// The link's busy sections count with the program's own: one hourglass for both.
void BeginBusyCursor() { framework::BeginBusyCursor(); }

void EndBusyCursor() { framework::EndBusyCursor(); }

}  // namespace formserver
