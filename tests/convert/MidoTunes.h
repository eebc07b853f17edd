#pragma once

#include <string>

#include "console/TempFolder.h"
#include "support/OtherTools.h"
#include "support/RunCommand.h"

namespace cantoplex::testing {

// Builds MIDI files with mido, a writer that shares nothing with the
// program: notes given at their moments in ticks, 480 to a beat of 0.6 s
// (a tick is 1.25 ms), each track's events sorted into delta times.
inline const std::string MidoPrelude = R"(import mido

def track(f, events, end):
    t = mido.MidiTrack()
    f.tracks.append(t)
    now = 0
    for at, message in sorted(events, key=lambda e: e[0]):
        message.time = at - now
        now = at
        t.append(message)
    t.append(mido.MetaMessage('end_of_track', time=max(end, now) - now))

def on(at, key, channel=0):
    return (at, mido.Message('note_on', note=key, velocity=90, channel=channel))

def off(at, key, channel=0):
    return (at, mido.Message('note_off', note=key, velocity=64, channel=channel))

def quiet(at, key, channel=0):
    return (at, mido.Message('note_on', note=key, velocity=0, channel=channel))

f = mido.MidiFile(type=1, ticks_per_beat=480)
track(f, [(0, mido.MetaMessage('set_tempo', tempo=600000))], 0)
)";

// The program's import run in a folder, with what it said on standard error.
struct Import : CommandRun {
  Import(const TempFolder& folder, const std::string& arguments)
      : CommandRun(RunCommand(folder, "import " + arguments, "import.err")) {}
};

}  // namespace cantoplex::testing
