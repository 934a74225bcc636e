/*
 * Holds the process-wide placer as a plain pointer that it never deletes.
 */
#include "widgets/OwnWindowPlacer.h"

namespace tess {

namespace {
OwnWindowPlacer* placer = nullptr;
}

void SetOwnWindowPlacer(OwnWindowPlacer* p) { placer = p; }
OwnWindowPlacer* CurrentOwnWindowPlacer() { return placer; }

}  // namespace tess
