// What the plug-in core asks of its VST3 host: gestures and edits through the host's component
// handler, the transport of the last block, latency changes and the editor's requests.
#include "IPlugVST3.h"
#include "IPlugVST3View.h"
#include "ModalUnlock.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

// The parameter index doubles as the VST3 ParamID, the same mapping PlugParam relies on when the
// host's changes come back.
void IPlugVST3::BeginInformHostOfParamChange(int paramIdx) {
  beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalized) {
  performEdit(static_cast<ParamID>(paramIdx), normalized);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx) {
  endEdit(static_cast<ParamID>(paramIdx));
}

bool IPlugVST3::IsRenderingOffline() { return processSetup.processMode == kOffline; }

// LastContext changes only when a block brings a process context, so after a block without one
// this and the other transport getters repeat the earlier values.
int IPlugVST3::GetSamplePos() { return static_cast<int>(LastContext.projectTimeSamples); }

double IPlugVST3::GetTempo() { return LastContext.tempo; }

void IPlugVST3::GetTimeSig(int* numerator, int* denominator) {
  *numerator = LastContext.timeSigNumerator;
  *denominator = LastContext.timeSigDenominator;
}

void IPlugVST3::GetTime(ITimeInfo* timeInfo) {
  timeInfo->Tempo = LastContext.tempo;
  timeInfo->SamplePos = static_cast<double>(LastContext.projectTimeSamples);
  timeInfo->PPQPos = LastContext.projectTimeMusic;
  timeInfo->LastBarPos = LastContext.barPositionMusic;
  timeInfo->CycleStart = LastContext.cycleStartMusic;
  timeInfo->CycleEnd = LastContext.cycleEndMusic;
  timeInfo->Numerator = LastContext.timeSigNumerator;
  timeInfo->Denominator = LastContext.timeSigDenominator;
  // The state is a set of bits, so each flag is masked out by itself: kPlaying is 2 and
  // kCycleActive is 4, and a state of 6 means playing with the loop on.
  timeInfo->TransportIsRunning = (LastContext.state & ProcessContext::kPlaying) != 0;
  timeInfo->TransportLoopEnabled = (LastContext.state & ProcessContext::kCycleActive) != 0;
}

// Several views can be listed at once, but the one whose attach opened the editor's window is
// preferred; without one the first listed view stands in, and with an empty list the result is
// null.
IPlugVST3View* IPlugVST3::HostView() {
  for (int i = 0; i < OpenViews.GetSize(); ++i) {
    if (OpenViews.Get()[i]->HoldsEditorWindow()) return OpenViews.Get()[i];
  }
  return OpenViews.GetSize() > 0 ? OpenViews.Get()[0] : nullptr;
}

void IPlugVST3::ResizeGraphics(int width, int height) {
  IPlugVST3View* view = HostView();
  if (!GetGraphics() || !view) return;
  IPlugFrame* frame = view->getFrame();
  if (!frame) return;
  // Set before the request, because a host may call onSize from inside resizeView, and that call
  // must already count as the answer.
  view->ExpectNewSize();
  ViewRect size{0, 0, width, height};
  frame->resizeView(view, &size);
}

void IPlugVST3::PopupHostContextMenuForParam(int paramIdx, int x, int y) {
  IComponentHandler* handler = getComponentHandler();
  IPlugVST3View* view = HostView();
  if (!handler || !view) return;
  // IComponentHandler3 is optional for a host; without it no menu appears.
  IPtr<IComponentHandler3> menus = queryInterfaceOf<IComponentHandler3>(handler);
  if (!menus) return;
  const ParamID tag = static_cast<ParamID>(paramIdx);
  IContextMenu* menu = menus->createContextMenu(view, &tag);
  if (!menu) return;
  {
    // The menu may wait for the user: the audio thread must not wait with it.
    ModalUnlock unlock(&InstanceMutex);
    menu->popup(x, y);
  }
  // Gives up the reference createContextMenu returned, once popup is done with the menu.
  menu->release();
}

void IPlugVST3::SetLatency(int frames) {
  // Stored before the host is told, since it may call getLatencySamples from within
  // restartComponent.
  IPlugBase::SetLatency(frames);
  if (IComponentHandler* handler = getComponentHandler())
    handler->restartComponent(kLatencyChanged);
}
