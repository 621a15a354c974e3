#include "modules.h"

namespace art {
void RegisterHelp() {}
}  // namespace art
