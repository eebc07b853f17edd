/*
 * Feeds hand-written track bytes to RepairedTrack and compares what comes back byte for byte. The
 * tests go from tracks rewritten without any fault noted, over one that is mended with its faults
 * recorded, to tracks that give no result at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/TrackRepair.h"

namespace cantoplex {
namespace {

// Adds the values one by one, so zero bytes are kept where a string literal would seem to end.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// A delta time of 0 and the end-of-track meta event, whose length is 0.
const std::string End = Bytes({0x00, 0xFF, 0x2F, 0x00});

// Events read as they stand, each written out with its status byte and
// the time of what was left out added to the next event's.
TEST(TrackRepair, EveryMessageGetsItsStatusAndLeftOutEventsKeepTheirTime) {
  struct Case {
    const char* what;
    std::string events;
    std::string repaired;
  };
  // In the second case the waits 0x10, 0x08 and 0x20 add up to 0x38 on the note-off. In the last,
  // two waits of 0x0FFFFFFF do not fit one delta time of four bytes, so an empty text event
  // carries the first.
  const Case cases[] = {
      {"running status of a note-on and a program change",
       Bytes({0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00, 0x00, 0xC0, 0x05, 0x00, 0x06}) + End,
       Bytes({0x00, 0x90, 0x3C, 0x40, 0x10, 0x90, 0x3C, 0x00, 0x00, 0xC0, 0x05, 0x00, 0xC0, 0x06}) + End},
      {"a system exclusive event and an escape left out",
       Bytes({0x00, 0x90, 0x3C, 0x40, 0x10, 0xF0, 0x02, 0x7E, 0xF7, 0x08, 0xF7, 0x01, 0xFA, 0x20, 0x80, 0x3C, 0x40}) +
           End,
       Bytes({0x00, 0x90, 0x3C, 0x40, 0x38, 0x80, 0x3C, 0x40}) + End},
      {"a meta event kept as it stands",
       Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x81, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'}) + End,
       Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x81, 0x00, 0xFF, 0x01, 0x02, 'h', 'i'}) + End},
      {"two waits of the largest delta time, beyond what one number holds",
       Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xF0, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40}) + End,
       Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40}) + End},
  };
  for (const Case& c : cases) {
    ReadFaults faults;
    EXPECT_EQ(RepairedTrack(c.events, 1, faults), c.repaired) << c.what;
    EXPECT_FALSE(faults.Any()) << c.what;
  }
}

// System messages of the wire go with their data bytes, as many as there
// are; the running status goes on over them and over meta events.
TEST(TrackRepair, SystemMessagesAreSkippedAndRunningStatusGoesOn) {
  ReadFaults faults;
  // 0xF2 takes its two data bytes along. 0xF1 has none here, since 0x83 already begins the next
  // delta time, 0x83 0x60 or 480. The notes 0x3C and 0x3E both still use the status 0x90 from the
  // start.
  const std::string events = Bytes({0x00, 0x90, 0x3C, 0x40, 0x00, 0xF2, 0x01, 0x02, 0x00, 0xF1, 0x83, 0x60,
                                    0x3C, 0x00, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3E, 0x40, 0x00, 0xF9});
  // The input stops without an end-of-track event, so one is added, and the track number 3 passed
  // here turns up among the faults.
  EXPECT_EQ(RepairedTrack(events, 3, faults), Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x90, 0x3C, 0x00, 0x00, 0xFF,
                                                     0x01, 0x00, 0x00, 0x90, 0x3E, 0x40}) +
                                                  End);
  EXPECT_EQ(faults.systemBytes, (std::set<int>{0xF1, 0xF2, 0xF9}));
  EXPECT_TRUE(faults.runningStatusCarried);
  EXPECT_EQ(faults.tracksWithoutEnd, std::vector<int>{3});
  EXPECT_TRUE(faults.tracksGoingOnAfterEnd.empty());
}

TEST(TrackRepair, WhatCannotBeReadAtAllGivesNothing) {
  struct Case {
    const char* what;
    std::string events;
  };
  // In each case it cannot be told where an event ends or what it is. The lengths of 0x10 ask for
  // 16 bytes, more than remain even with the end event counted in.
  const Case cases[] = {
      {"a data byte before any status", Bytes({0x00, 0x3C, 0x40}) + End},
      {"a delta time of five bytes", Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x40}) + End},
      {"a note cut by a status byte", Bytes({0x00, 0x90, 0x3C, 0x90, 0x3C, 0x40}) + End},
      {"a note cut by the chunk's end", Bytes({0x00, 0x90, 0x3C})},
      {"a meta event longer than the chunk", Bytes({0x00, 0xFF, 0x01, 0x10, 'h', 'i'}) + End},
      {"a system exclusive event longer than the chunk", Bytes({0x00, 0xF0, 0x10, 0x7E}) + End},
      {"a delta time and no event", Bytes({0x00, 0x90, 0x3C, 0x40, 0x10})},
  };
  for (const Case& c : cases) {
    ReadFaults faults;
    EXPECT_EQ(RepairedTrack(c.events, 1, faults), std::nullopt) << c.what;
  }
}

}  // namespace
}  // namespace cantoplex
