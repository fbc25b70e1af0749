// The view component through which older hosts open an editor inside their own window. This
// build has no view component: every selector answers as a component without it does.
#include "IPlugAU.h"

ComponentResult IPlugAU::IPlugAUCarbonViewEntry(ComponentParameters*, void*) {
  return badComponentSelector;
}
