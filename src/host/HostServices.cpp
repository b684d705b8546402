#include "HostServices.h"

// Anchors the seam's meta-object in one translation unit.
