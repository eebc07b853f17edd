#include <gtest/gtest.h>

#include <string>

#include "convert/MidoTunes.h"
#include "flows/FlowFiles.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// A tune of one track as mido writes it, with a text event "MARK" where a
// fault is to go, and a way to change the track's bytes: fault(name, old,
// new) writes the file with the first `old` of the track replaced, and
// `before` bytes put before the track chunk.
const std::string FaultPrelude = MidoPrelude + R"(
import struct

base = mido.MidiFile(type=0, ticks_per_beat=480)
track(base, [(0, mido.MetaMessage('set_tempo', tempo=600000)),
             on(0, 60), quiet(240, 60), (240, mido.MetaMessage('text', text='MARK')),
             on(240, 62), quiet(600, 62), on(600, 64), off(840, 64)], 840)
base.save('base.mid')
whole = open('base.mid', 'rb').read()
header, events = whole[:14], whole[22:]

def fault(name, old, new, before=b''):
    assert old in events
    changed = events.replace(old, new, 1)
    open(name, 'wb').write(header + before + b'MTrk' + struct.pack('>I', len(changed)) + changed)

mark = b'\xff\x01\x04MARK'
unknown = b'XFIH' + struct.pack('>I', 5) + b'ignor'
fault('chunk.mid', mark, mark, unknown)
# After the text event the note-on has its status byte again; without it,
# the note-on before it (a release of velocity 0) lends its status.
fault('running.mid', mark + b'\x00\x90', mark + b'\x00')
for status in (0xf4, 0xf5, 0xf9, 0xfd):
    fault('status-%x.mid' % status, mark, bytes([status]))
fault('no-end.mid', b'\x00\xff\x2f\x00', b'')
fault('after-end.mid', b'\x00\xff\x2f\x00', b'\x00\xff\x2f\x00\x00\x90\x45\x40')
fault('all.mid', mark + b'\x00\x90', mark + b'\x00\xf9\x00', unknown + unknown)
)";

// Each file holds what a strict reader stops at and players pass over: it
// is imported note for note as the same tune without the fault, with one
// line saying what was read past.
TEST(ImportReading, WhatPlayersPassOverIsReadPastWithOneLineSayingWhat) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, FaultPrelude), "");
  ASSERT_EQ(Import(folder, "base.mid BASE.SND").status, 0);
  const std::string tune = folder.Bytes("BASE.SND");
  ASSERT_EQ(tune, MusicFile("BASE.SND", {"262,  29", "294,  44", "330,  29"}));
  struct Case {
    const char* file;
    const char* readPast;
  };
  const Case cases[] = {
      {"chunk.mid", "skipped a chunk of unknown type \"XFIH\""},
      {"running.mid", "kept running status over meta or system exclusive events"},
      {"status-f4.mid", "skipped the system message F4, which belongs in no file"},
      {"status-f5.mid", "skipped the system message F5, which belongs in no file"},
      {"status-f9.mid", "skipped the system message F9, which belongs in no file"},
      {"status-fd.mid", "skipped the system message FD, which belongs in no file"},
      {"no-end.mid", "took the last event as the end of track 1, which has no end event"},
      {"after-end.mid", "left out what follows the end event of track 1"},
      {"all.mid",
       "skipped 2 chunks of unknown types \"XFIH\" and \"XFIH\"; skipped the system message F9, which belongs in no "
       "file; kept running status over meta or system exclusive events"},
  };
  for (const Case& c : cases) {
    const Import run(folder, std::string(c.file) + " BASE.SND");
    EXPECT_EQ(run.status, 0) << c.file;
    EXPECT_EQ(run.errors,
              "cantoplex: " + std::string(c.file) + ": read past what players pass over: " + c.readPast + "\n");
    EXPECT_EQ(folder.Bytes("BASE.SND"), tune) << c.file;
  }
}

// What no reader can make sense of is still refused in one line, and an
// old file of the output's name stays as it was.
TEST(ImportReading, EventsThatCannotBeReadAreRefused) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, FaultPrelude + R"(
# A data byte where the track's first event needs its status.
fault('no-status.mid', b'\x00\xff\x51', b'\x00\x3c\x40\x00\xff\x51')
# A delta time of five bytes.
fault('long-delta.mid', mark, mark + b'\x81\x81\x81\x81\x01\xff\x01\x00')
# A note-on whose data bytes are cut by a status byte.
fault('cut-note.mid', b'\x00\x90\x3e\x5a', b'\x00\x90\x3e\x90\x3e\x5a')
# A text event longer than what is left of the track.
fault('long-text.mid', mark, b'\xff\x01\x7fMARK')
)"),
            "");
  for (const char* file : {"no-status.mid", "long-delta.mid", "cut-note.mid", "long-text.mid"}) {
    folder.Put("OLD.SND", "the old tune\r\n");
    const Import run(folder, std::string(file) + " OLD.SND");
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_EQ(run.errors, "cantoplex: " + std::string(file) + ": is damaged: its events cannot be read\n");
    EXPECT_EQ(folder.Bytes("OLD.SND"), "the old tune\r\n") << file;
  }
}

// Two sequences of their own tempos: the first, at 0.6 s a beat, a note of
// a beat and one of half a beat; the second, at 0.3 s, two notes of a beat.
const std::string Sequences = MidoPrelude + R"(
g = mido.MidiFile(type=2, ticks_per_beat=480)
track(g, [(0, mido.MetaMessage('set_tempo', tempo=600000)), on(0, 60), off(480, 60), on(480, 64), off(720, 64)], 720)
track(g, [(0, mido.MetaMessage('set_tempo', tempo=300000)), on(0, 72), off(480, 72), on(480, 74), off(960, 74)], 960)
g.save('sequences.mid')
h = mido.MidiFile(type=2, ticks_per_beat=480)
track(h, [(0, mido.MetaMessage('set_tempo', tempo=600000))], 480)
track(h, [on(0, 72), off(480, 72)], 480)
h.save('empty-first.mid')
)";

TEST(ImportReading, SequencesOfAFormatTwoFileAreItsTracksEachInItsOwnTime) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, Sequences), "");
  const Import second(folder, "sequences.mid SECOND.SND --track 2");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(second.errors, "");
  EXPECT_EQ(folder.Bytes("SECOND.SND"), MusicFile("SECOND.SND", {"523,  29", "587,  29"}));

  const Import first(folder, "sequences.mid FIRST.SND");
  ASSERT_EQ(first.status, 0) << first.errors;
  EXPECT_EQ(first.errors,
            "cantoplex: sequences.mid: holds 2 independent sequences (format 2): the first was imported; --track N "
            "chooses another\n");
  EXPECT_EQ(folder.Bytes("FIRST.SND"), MusicFile("FIRST.SND", {"262,  58", "330,  29"}));

  const Import third(folder, "sequences.mid THIRD.SND --track 3");
  EXPECT_EQ(third.status, 1);
  EXPECT_EQ(third.errors, "cantoplex: sequences.mid: has no track 3 (its tracks are 1 to 2)\n");

  const Import empty(folder, "empty-first.mid EMPTY.SND");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.errors,
            "cantoplex: empty-first.mid: its first sequence (format 2; --track N chooses another) has no notes\n");
  EXPECT_EQ(Import(folder, "empty-first.mid EMPTY.SND --track 2").status, 0);
}

}  // namespace
}  // namespace cantoplex
