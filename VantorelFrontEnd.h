// The front-end class the instrument derives from: the one place the build's choice shows.
#pragma once

#if defined(VANTOREL_FRONTEND_AU)
#include "IPlugAU.h"
using VantorelFrontEnd = IPlugAU;
#elif defined(VANTOREL_FRONTEND_VST3)
#include "IPlugVST3.h"
using VantorelFrontEnd = IPlugVST3;
#elif defined(VANTOREL_FRONTEND_RECORDING)
// Tests stand the recording plug-in fixture where a front-end would be.
#include "RecordingPlug.h"
using VantorelFrontEnd = RecordingPlug;
#else
#error "choose the instrument's front-end: VANTOREL_FRONTEND_AU, _VST3 or _RECORDING"
#endif
