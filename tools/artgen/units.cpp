#include "modules.h"

namespace art {
void RegisterUnits() {}
}  // namespace art
