/*
 * Pins down the plug-in base class through RecordingPlug, a subclass that logs the calls made to
 * the host as events a test can read back. Each test builds its own plug-ins, some from a Config
 * that alters one setting, calls base methods directly and then compares getters, recorded events
 * or the updates seen by an attached RecordingGraphics. Editors are created with new and handed to
 * AttachGraphics, which takes ownership, so no test deletes one. Recorded events and updates pile
 * up until cleared, so tests that repeat an action clear them first.
 */
#include "IPlugBase.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "RecordingGraphics.h"
#include "RecordingPlug.h"

namespace {
// Every other Config field keeps its default, so the layout string is the one thing that varies. A
// null string is passed on as it is and means no layout.
RecordingPlug::Config WithChannels(const char* channelIO) {
  RecordingPlug::Config config;
  config.channelIO = channelIO;
  return config;
}
}  // namespace

TEST(IPlugBase, FreshObject) {
  RecordingPlug plug;
  EXPECT_EQ(plug.HostCode(), kHostUnidentified);
  EXPECT_EQ(plug.GetHost(), kHostUnidentified);
  EXPECT_EQ(plug.GetSampleRate(), 44100.0);
  EXPECT_EQ(plug.GetBlockSize(), 0);
  EXPECT_EQ(plug.GetCurrentPresetIndex(), 0);
  EXPECT_FALSE(plug.GetIsBypassed());
  EXPECT_FALSE(plug.GetParamChangeFromGUI());
  EXPECT_EQ(plug.GetGraphics(), nullptr);
  EXPECT_EQ(plug.GetParamCount(), 4);
  EXPECT_EQ(plug.GetPresetCount(), 1);
  // The one preset slot exists from the start but is not initialised; its placeholder name is
  // "empty".
  EXPECT_STREQ(plug.GetPresetName(0), "empty");
  EXPECT_FALSE(plug.PresetAt(0)->Initialized);
  EXPECT_STREQ(plug.GetEffectName(), "RecordingPlug");
  EXPECT_STREQ(plug.GetMakerName(), "Vantorel");
  // Out-of-range indices give null. With four parameters, 4 is the first index past the end and 3
  // the last valid one.
  EXPECT_EQ(plug.GetParamAt(-1), nullptr);
  EXPECT_EQ(plug.GetParamAt(4), nullptr);
  EXPECT_NE(plug.GetParamAt(3), nullptr);
  EXPECT_EQ(plug.GetParamAt(0)->GetValueKind(), IParam::kTypeNone);
}

TEST(IPlugBase, NamesAreCutToTheirFields) {
  // Must be longer than the name field, or nothing would be cut and the test would prove nothing.
  const std::string longName(300, 'a');
  class LongNames : public IPlugBase {
   public:
    explicit LongNames(const char* name)
        : IPlugBase(0, nullptr, 0, name, name, name, 0, 0, 0, 0, false, false, false, kAPIAU) {}
    void BeginInformHostOfParamChange(int) override {}
    void InformHostOfParamChange(int, double) override {}
    void EndInformHostOfParamChange(int) override {}
    void InformHostOfProgramChange() override {}
    int GetSamplePos() override { return 0; }
    double GetTempo() override { return 0; }
    void GetTimeSig(int*, int*) override {}
    void GetTime(ITimeInfo*) override {}
    void ResizeGraphics(int, int) override {}
    bool SendMidiMsg(IMidiMsg*) override { return false; }
  };
  LongNames plug(longName.c_str());
  // The field size includes the terminating zero, so one character fewer than kNameFieldSize
  // survives.
  const std::string expected(kNameFieldSize - 1, 'a');
  EXPECT_EQ(plug.GetEffectName(), expected);
  EXPECT_EQ(plug.GetProductName(), expected);
  EXPECT_EQ(plug.GetMakerName(), expected);
  // Null names are accepted by the constructor and read back as empty strings, not as null.
  LongNames nulls(nullptr);
  EXPECT_STREQ(nulls.GetEffectName(), "");
}

TEST(IPlugBase, ChannelLayouts) {
  struct Case {
    const char* channelIO;
    int pairs;
    int inputs;
    int outputs;
  };
  // The channel counts are the largest over all pairs, taken separately for each side: "2-1 1-2"
  // gives 2 and 2 although no single pair is 2-2, and "1-1 4-6 2-2" gives 4 and 6. A token without
  // a number still counts as a pair of zeros, and a missing output part reads as 0.
  const Case cases[] = {
      {"2-2", 1, 2, 2}, {"1-1 2-2", 2, 2, 2}, {"2-1 1-2", 2, 2, 2}, {nullptr, 0, 0, 0},
      {"0-2", 1, 0, 2}, {"x", 1, 0, 0},       {"3", 1, 3, 0},       {"1-1 4-6 2-2", 3, 4, 6},
  };
  for (const Case& c : cases) {
    RecordingPlug plug(WithChannels(c.channelIO));
    EXPECT_EQ(plug.ChannelIOPairCount(), c.pairs) << (c.channelIO ? c.channelIO : "null");
    EXPECT_EQ(plug.GetInChannelCount(), c.inputs);
    EXPECT_EQ(plug.GetOutChannelCount(), c.outputs);
    // The layout only says how many channels exist; each one stays unconnected until it is
    // connected explicitly.
    for (int i = 0; i < c.inputs; ++i) EXPECT_FALSE(plug.IsInChannelConnected(i));
    for (int i = 0; i < c.outputs; ++i) EXPECT_FALSE(plug.IsOutChannelConnected(i));
  }
  RecordingPlug two(WithChannels("1-1 2-2"));
  EXPECT_EQ(two.ChannelIOPairAt(0)->In, 1);
  EXPECT_EQ(two.ChannelIOPairAt(1)->Out, 2);
}

TEST(IPlugBase, LegalIO) {
  struct Case {
    const char* channelIO;
    int nIn, nOut;
    bool legal;
  };
  // A request is legal when one pair matches both sides. So "2-1 1-2" refuses 2 in, 2 out,
  // although its channel counts are 2 and 2. A negative count matches anything on its side (-5
  // works like -1), but there must be a pair to match, so a null layout refuses even -1, -1.
  const Case cases[] = {
      {"2-2", 2, 2, true},      {"2-2", -1, 2, true},     {"2-2", -1, -1, true},
      {"2-2", 1, 2, false},     {"2-2", 2, -5, true},     {"1-1 2-2", 1, 1, true},
      {"1-1 2-2", 1, 2, false}, {"2-1 1-2", 2, 2, false}, {nullptr, -1, -1, false},
      {nullptr, 0, 0, false},
  };
  for (const Case& c : cases) {
    RecordingPlug plug(WithChannels(c.channelIO));
    EXPECT_EQ(plug.LegalIO(c.nIn, c.nOut), c.legal)
        << (c.channelIO ? c.channelIO : "null") << " " << c.nIn << "-" << c.nOut;
  }
}

TEST(IPlugBase, LimitToStereoIO) {
  RecordingPlug plug(WithChannels("4-4"));
  // All four inputs are connected first, so that the loss of inputs 2 and 3 can be seen.
  plug.SetInputChannelConnections(0, 4, true);
  plug.LimitToStereoIO();
  EXPECT_TRUE(plug.IsInChannelConnected(1));
  EXPECT_FALSE(plug.IsInChannelConnected(2));
  EXPECT_FALSE(plug.IsInChannelConnected(3));
  EXPECT_FALSE(plug.IsOutChannelConnected(1));
  EXPECT_TRUE(plug.IsOutChannelConnected(2));
  EXPECT_TRUE(plug.IsOutChannelConnected(3));
}

TEST(IPlugBase, Versions) {
  RecordingPlug plug;
  // 65538 is 0x10002: major above the low 16 bits, then one byte of minor and one of bugfix. The
  // decimal form is major * 10000 + minor * 100 + bugfix, here 10000 + 0 + 2.
  EXPECT_EQ(plug.GetEffectVersion(false), 65538);
  EXPECT_EQ(plug.GetEffectVersion(true), 10002);
  char text[32];
  plug.GetEffectVersionStr(text);
  EXPECT_STREQ(text, "v1.0.2");
  // Each part is printed in decimal, so the bytes 0A, 0B and 0C become 10, 11 and 12.
  GetVersionStr(0x0A0B0C, text);
  EXPECT_STREQ(text, "v10.11.12");
  int major = 0, minor = 0, bugfix = 0;
  GetVersionParts(0x20304, &major, &minor, &bugfix);
  EXPECT_EQ(major, 2);
  EXPECT_EQ(minor, 3);
  EXPECT_EQ(bugfix, 4);
  EXPECT_EQ(GetDecimalVersion(0x20304), 20304);
}

TEST(IPlugBase, HostIdentification) {
  RecordingPlug plug;
  // The name need not be the bare host name: the 64 at its end does not stop the match.
  plug.SetHost("REAPER64", 0x50000);
  EXPECT_EQ(plug.GetHost(), kHostReaper);
  EXPECT_EQ(plug.GetHostVersion(false), 0x50000);
  EXPECT_EQ(plug.GetHostVersion(true), 50000);
  char text[32];
  plug.GetHostVersionStr(text);
  EXPECT_STREQ(text, "v5.0.0");
  plug.SetHost("nobody", 0);
  // A name that matches no host gives kHostUnknown, which differs from the kHostUnidentified of a
  // plug-in that was never told its host.
  EXPECT_EQ(plug.GetHost(), kHostUnknown);
  EXPECT_TRUE(plug.Events().empty());
}

TEST(IPlugBase, HostVersionAsksTheFrontEndFirst) {
  // A front-end that identifies the host on the first GetHost call.
  struct LateIdentifying : RecordingPlug {
    EHost GetHost() override {
      if (Host == kHostUnidentified) SetHost("Cubase", 0x70000);
      return Host;
    }
  };
  LateIdentifying plug;
  // GetHostVersion has to call the virtual GetHost before it reads the stored version. Read the
  // other way round, the version would be fetched before SetHost had stored 0x70000.
  EXPECT_EQ(plug.GetHostVersion(true), 70000);
  EXPECT_EQ(plug.HostCode(), kHostCubase);
}

TEST(IPlugBase, APIStrings) {
  struct Case {
    int api;
    const char* text;
  };
  // Codes on either side of the known range, 6 and -1, give an empty string, while GetAPI still
  // returns the code unchanged.
  const Case cases[] = {{0, "VST2"}, {1, "VST3"},       {2, "AU"}, {3, "RTAS"},
                        {4, "AAX"},  {5, "Standalone"}, {6, ""},   {-1, ""}};
  for (const Case& c : cases) {
    RecordingPlug::Config config;
    config.api = static_cast<EAPI>(c.api);
    RecordingPlug plug(config);
    EXPECT_STREQ(plug.GetAPIString(), c.text);
    EXPECT_EQ(plug.GetAPI(), c.api);
  }
  RecordingPlug plug;
  EXPECT_STREQ(plug.GetArchString(), sizeof(void*) == 8 ? "x64" : "x86");
}

TEST(IPlugBase, SamplesPerBeat) {
  struct Case {
    double sampleRate, tempo, expected;
  };
  // The result is sampleRate * 60 / tempo, so 44100 at 120 gives 22050. A zero or negative tempo
  // gives 0, which avoids a division by zero and a negative length.
  const Case cases[] = {{44100, 120, 22050}, {44100, 0, 0}, {48000, 60, 48000}, {44100, -5, 0}};
  for (const Case& c : cases) {
    RecordingPlug plug;
    plug.SetSampleRate(c.sampleRate);
    plug.tempo = c.tempo;
    EXPECT_DOUBLE_EQ(plug.GetSamplesPerBeat(), c.expected);
  }
}

TEST(IPlugBase, VirtualDefaults) {
  RecordingPlug plug;
  // Filled beforehand, so that the check below shows MidiNoteName clearing the buffer even though
  // it returns false.
  char name[8] = "xyz";
  EXPECT_FALSE(plug.MidiNoteName(60, name));
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(plug.HostRequestingAboutBox());
  EXPECT_FALSE(plug.IsRenderingOffline());
  ISysEx sysex;
  EXPECT_FALSE(plug.SendSysEx(&sysex));
  plug.Reset();
  plug.OnActivate(true);
  IMidiMsg msg;
  msg.MakeNoteOnMsg(64, 90, 0);
  // The default handler passes the message on to SendMidiMsg, which is why an event appears.
  plug.ProcessMidiMsg(&msg);
  const auto sent = plug.EventsOf(RecordingPlug::Call::kSendMidiMsg);
  ASSERT_EQ(sent.size(), 1u);
  // For this kind of event paramIdx holds the status byte, 0x90 for a note-on on the first
  // channel, and value holds the note number.
  EXPECT_EQ(sent[0].paramIdx, 0x90);
  EXPECT_EQ(sent[0].value, 64);
}

TEST(IPlugBase, SendMidiMsgsSendsEveryMessage) {
  RecordingPlug plug;
  WDL_TypedBuf<IMidiMsg> list;
  EXPECT_TRUE(plug.SendMidiMsgs(&list)) << "an empty list";
  EXPECT_TRUE(plug.Events().empty());

  for (int note = 60; note < 64; ++note) {
    IMidiMsg msg;
    msg.MakeNoteOnMsg(note, 100, note - 60);
    ASSERT_TRUE(list.Add(msg));
  }
  plug.sendMidiResult = true;
  EXPECT_TRUE(plug.SendMidiMsgs(&list));
  // The host refuses the second message; the ones after it still go, in order.
  plug.ClearEvents();
  plug.onSendMidi = [](const IMidiMsg& msg) { return msg.NoteNumber() != 61; };
  // Notes 62 and 63 succeed after 61 was refused, so a later success must not overwrite the
  // failure in the result.
  EXPECT_FALSE(plug.SendMidiMsgs(&list));
  const auto sent = plug.EventsOf(RecordingPlug::Call::kSendMidiMsg);
  ASSERT_EQ(sent.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sent[i].value, 60 + i);
  plug.onSendMidi = [](const IMidiMsg& msg) { return msg.NoteNumber() != 63; };
  EXPECT_FALSE(plug.SendMidiMsgs(&list)) << "the last one failing counts too";
}

TEST(IPlugBase, AttachGraphicsPushesValuesThenPreparesDrawing) {
  RecordingPlug plug;
  for (int i = 0; i < 4; ++i) {
    plug.GetParamAt(i)->InitDouble("p", 0.0, 0.0, 10.0, 0.1);
    // On the range 0 to 10 these plain values 0, 2.5, 5 and 7.5 normalise to i * 0.25, the values
    // expected below.
    plug.GetParamAt(i)->SetPlainValue(i * 2.5);
  }
  auto* graphics = new RecordingGraphics(&plug);
  plug.AttachGraphics(graphics);
  EXPECT_EQ(plug.GetGraphics(), graphics);
  ASSERT_EQ(graphics->Updates().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(graphics->Updates()[i].paramIdx, i);
    EXPECT_DOUBLE_EQ(graphics->Updates()[i].value, i * 0.25);
    EXPECT_TRUE(graphics->Updates()[i].normalized);
  }
  // Values must reach the controls before drawing is prepared: no preparation came ahead of the
  // first update, and there was exactly one in total.
  EXPECT_EQ(graphics->PrepDrawsBeforeFirstUpdate(), 0);
  EXPECT_EQ(graphics->PrepDrawCount(), 1);
}

TEST(IPlugBase, AttachGraphicsNullChangesNothing) {
  RecordingPlug plug;
  plug.AttachGraphics(nullptr);
  EXPECT_EQ(plug.GetGraphics(), nullptr);
  auto* graphics = new RecordingGraphics(&plug);
  plug.AttachGraphics(graphics);
  // Null does not detach: the editor attached before stays in place.
  plug.AttachGraphics(nullptr);
  EXPECT_EQ(plug.GetGraphics(), graphics);
}

TEST(IPlugBase, SecondAttachDeletesTheFirstEditor) {
  // Declared outside the inner block because the editors set these flags when deleted, and the
  // second is deleted only when plug goes out of scope.
  bool firstDeleted = false, secondDeleted = false;
  {
    RecordingPlug plug;
    plug.AttachGraphics(new RecordingGraphics(&plug, &firstDeleted));
    auto* second = new RecordingGraphics(&plug, &secondDeleted);
    plug.AttachGraphics(second);
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
    EXPECT_EQ(plug.GetGraphics(), second);
    plug.AttachGraphics(second);  // the same editor again is kept
    EXPECT_FALSE(secondDeleted);
  }
  EXPECT_TRUE(secondDeleted);  // the plug-in deletes its editor
}

TEST(IPlugBase, AttachGraphicsHoldsTheInstanceMutex) {
  RecordingPlug plug;
  auto* graphics = new RecordingGraphics(&plug);
  std::vector<bool> heldDuringUpdate;
  graphics->onUpdate = [&](const RecordingGraphics::ParamUpdate&) {
    bool taken = false;
    // The probe needs a second thread: the mutex is recursive, so TryLock on the owning thread
    // would succeed even while it is held. The join makes sure taken is final before it is read.
    std::thread other([&] {
      taken = plug.GetInstanceMutex()->TryLock();
      if (taken) plug.GetInstanceMutex()->Unlock();
    });
    other.join();
    heldDuringUpdate.push_back(!taken);
  };
  // A caller that already holds the recursive mutex must not deadlock.
  plug.GetInstanceMutex()->Lock();
  plug.AttachGraphics(graphics);
  plug.GetInstanceMutex()->Unlock();
  EXPECT_EQ(heldDuringUpdate, std::vector<bool>(4, true));
  EXPECT_EQ(plug.GetGraphics(), graphics);
}

TEST(IPlugBase, RedrawParamControlsSendsPlainValues) {
  RecordingPlug plug;
  plug.RedrawParamControls();  // no editor: nothing happens
  auto* graphics = new RecordingGraphics(&plug);
  plug.AttachGraphics(graphics);
  // Drops the four updates made by attaching, so that index 2 below belongs to the redraw.
  graphics->ClearUpdates();
  plug.GetParamAt(2)->InitDouble("p", 0.0, 0.0, 10.0, 0.1);
  plug.GetParamAt(2)->SetPlainValue(7.0);
  plug.RedrawParamControls();
  ASSERT_EQ(graphics->Updates().size(), 4u);
  EXPECT_EQ(graphics->Updates()[2].paramIdx, 2);
  // Attaching sends normalised values, but a redraw sends the plain one: 7.0 with normalized
  // false, not 0.7.
  EXPECT_EQ(graphics->Updates()[2].value, 7.0);
  EXPECT_FALSE(graphics->Updates()[2].normalized);
}

TEST(IPlugBase, ChannelAndBusLabels) {
  RecordingPlug plug;
  plug.SetInputLabel(1, "right in");
  plug.SetOutputLabel(0, "left out");
  // Only channels 0 and 1 exist here, so labels for 2 and -1 are dropped. A null label leaves the
  // text empty.
  plug.SetInputLabel(2, "none");
  plug.SetOutputLabel(-1, "none");
  plug.SetOutputLabel(1, nullptr);
  EXPECT_STREQ(plug.InputLabel(1), "right in");
  EXPECT_STREQ(plug.InputLabel(0), "");
  EXPECT_STREQ(plug.OutputLabel(0), "left out");
  EXPECT_STREQ(plug.OutputLabel(1), "");

  // An output index past the end appends instead of leaving a gap, so index 3 on an empty list
  // becomes entry 0. The next call with index 0 replaces that entry.
  plug.SetOutputBusLabel(3, "output 1");
  EXPECT_EQ(plug.OutputBusLabelCount(), 1);
  EXPECT_STREQ(plug.GetOutputBusLabel(0), "output 1");
  plug.SetOutputBusLabel(0, "main");
  plug.SetOutputBusLabel(1, "aux");
  plug.SetOutputBusLabel(-1, "ignored");
  EXPECT_EQ(plug.OutputBusLabelCount(), 2);
  EXPECT_STREQ(plug.GetOutputBusLabel(0), "main");
  EXPECT_STREQ(plug.GetOutputBusLabel(1), "aux");

  // Input buses are stricter than output buses: index 2 is ignored where an output index past the
  // end would append.
  plug.SetInputBusLabel(2, "ignored");
  EXPECT_EQ(plug.InputBusLabelCount(), 0);
  plug.SetInputBusLabel(1, "side");  // no entry 0 yet: it goes first
  EXPECT_EQ(plug.InputBusLabelCount(), 1);
  EXPECT_STREQ(plug.GetInputBusLabel(0), "side");
  plug.SetInputBusLabel(0, "input");  // replaces entry 0
  EXPECT_EQ(plug.InputBusLabelCount(), 1);
  EXPECT_STREQ(plug.GetInputBusLabel(0), "input");
  // With entry 0 present, index 1 now adds a second entry instead of taking the first place.
  plug.SetInputBusLabel(1, "side");
  EXPECT_EQ(plug.InputBusLabelCount(), 2);
  EXPECT_STREQ(plug.GetInputBusLabel(1), "side");
  EXPECT_EQ(plug.GetInputBusLabel(2), nullptr);
}
