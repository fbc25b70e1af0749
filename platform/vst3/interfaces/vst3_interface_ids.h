// The published identifier of every interface this layer declares, in one table. Each row names
// the interface and its four words; vst3_interface_ids.cpp turns the rows into the interfaces'
// iid members, and the table below lets tests and diagnostics walk them.
#pragma once

#include "vst3_base.h"

// X(interface, l1, l2, l3, l4)
#define VST3_INTERFACE_IDS(X)                                                           \
  X(Steinberg::FUnknown, 0x00000000, 0x00000000, 0xC0000000, 0x00000046)                \
  X(Steinberg::IPluginBase, 0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625)             \
  X(Steinberg::IPluginFactory, 0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F)          \
  X(Steinberg::IPluginFactory2, 0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB)         \
  X(Steinberg::IPluginFactory3, 0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931)         \
  X(Steinberg::IBStream, 0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B)                \
  X(Steinberg::IPlugView, 0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29)               \
  X(Steinberg::IPlugFrame, 0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3)              \
  X(Steinberg::Vst::IComponent, 0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802)         \
  X(Steinberg::Vst::IAudioProcessor, 0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D)    \
  X(Steinberg::Vst::IEditController, 0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E)    \
  X(Steinberg::Vst::IEditController2, 0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038)   \
  X(Steinberg::Vst::IComponentHandler, 0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6)  \
  X(Steinberg::Vst::IUnitInfo, 0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1)          \
  X(Steinberg::Vst::IConnectionPoint, 0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1)   \
  X(Steinberg::Vst::IHostApplication, 0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5)   \
  X(Steinberg::Vst::IComponentHandler3, 0x69F11617, 0xD26B400D, 0xA4B6B964, 0x7B6EBBAB) \
  X(Steinberg::Vst::IContextMenu, 0x2E93C863, 0x0C9C4588, 0x97DBECF5, 0xAD17817D)       \
  X(Steinberg::Vst::IParamValueQueue, 0x01263A18, 0xED074F6F, 0x98C9D356, 0x4628B9CB)   \
  X(Steinberg::Vst::IParameterChanges, 0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D)  \
  X(Steinberg::Vst::IEventList, 0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44)

namespace Steinberg {

// One row of the table: the interface's qualified name and its identifier's 16 bytes.
struct InterfaceIdEntry {
  const char* name;
  const TUID* iid;
};

// Every row, in table order. Any thread.
extern const InterfaceIdEntry kInterfaceIdTable[];
extern const int kInterfaceIdCount;

}  // namespace Steinberg
