/*
 * Expands one identifier list twice, into the interfaces' iid definitions and into a table of
 * names and pointers to those members, so a new row reaches both once its interface's header is
 * included.
 */
#include "vst3_interface_ids.h"

#include "vst3_component.h"
#include "vst3_controller.h"
#include "vst3_factory.h"
#include "vst3_host.h"
#include "vst3_process.h"
#include "vst3_view.h"

#define VST3_DEFINE_IID(Interface, l1, l2, l3, l4) \
  const Steinberg::TUID Interface::iid = VST3_INLINE_UID(l1, l2, l3, l4);
VST3_INTERFACE_IDS(VST3_DEFINE_IID)
#undef VST3_DEFINE_IID

namespace Steinberg {

#define VST3_TABLE_ROW(Interface, l1, l2, l3, l4) {#Interface, &Interface::iid},
const InterfaceIdEntry kInterfaceIdTable[] = {VST3_INTERFACE_IDS(VST3_TABLE_ROW)};
#undef VST3_TABLE_ROW
const int kInterfaceIdCount = sizeof(kInterfaceIdTable) / sizeof(kInterfaceIdTable[0]);

}  // namespace Steinberg
