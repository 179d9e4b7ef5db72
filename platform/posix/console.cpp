/*
 * Leaves the terminal as it is: setup ignores its argument, so teardown has nothing to restore.
 */
#include "platform/console.h"

namespace qm {

ConsoleSetup::ConsoleSetup(ConsoleText) {}

ConsoleSetup::~ConsoleSetup() {}

}  // namespace qm
