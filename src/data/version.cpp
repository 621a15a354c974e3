#include "data/version.h"
