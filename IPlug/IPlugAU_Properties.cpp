// Properties: the host's property-info, get and set calls. The property table is not served yet:
// every property answers as an unsupported one does. A set still tells the property's listeners
// first, as it will once the table is in place, since hosts rely on hearing of every set.
#include "IPlugAU.h"

ComponentResult IPlugAU::GetProperty(AudioUnitPropertyID, AudioUnitScope, AudioUnitElement, UInt32*,
                                     Boolean*, void*) {
  return kAudioUnitErr_InvalidProperty;
}

ComponentResult IPlugAU::SetProperty(AudioUnitPropertyID propID, AudioUnitScope scope,
                                     AudioUnitElement, UInt32*, const void*) {
  InformListeners(propID, scope);
  return kAudioUnitErr_InvalidProperty;
}
