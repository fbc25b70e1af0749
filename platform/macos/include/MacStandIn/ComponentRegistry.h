// Test hooks of the Component Manager stand-in. Not part of the macOS SDK. Main thread.
#ifndef VANTOREL_MACOS_STANDIN_COMPONENTREGISTRY_H
#define VANTOREL_MACOS_STANDIN_COMPONENTREGISTRY_H

#include <CarbonCore/Components.h>

#ifdef __cplusplus
extern "C" {
#endif

// As OpenAComponent, but answers the open call's full 32-bit status rather than an OSErr.
ComponentResult MacStandIn_OpenAComponent(Component aComponent, ComponentInstance* ci);
// As CloseComponent, answering the close call's full status.
ComponentResult MacStandIn_CloseComponent(ComponentInstance aComponentInstance);
// Instances currently open, over all components.
long MacStandIn_OpenInstanceCount(void);

#ifdef __cplusplus
}
#endif

#endif
