#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/private/Channels.h"
#include "support/ErrorOf.h"
#include "console/FaultyFileSystem.h"
#include "console/TempFolder.h"

namespace cantoplex {
namespace {

using namespace std::string_literals;
using Fields = std::vector<std::string>;

class ReadFieldTest : public ::testing::Test {
 protected:
  void OpenBytes(const std::string& bytes) {
    folder_.Put("DATA.SND", bytes);
    channels_.Open("DATA.SND", 1, FileMode::Input);
  }

  // Every field up to the end of the file as AtEndOfFile sees it.
  Fields ReadAll() {
    Fields fields;
    while (!channels_.AtEndOfFile(1)) fields.push_back(channels_.ReadField(1));
    return fields;
  }

  TempFolder folder_;
  FaultyFileSystem fileSystem_;
  Channels channels_{fileSystem_, folder_.Path().string()};
};

TEST_F(ReadFieldTest, SplitsFilesIntoFields) {
  const struct {
    std::string bytes;
    Fields fields;
  } cases[] = {
      {"440, 20\r\n; x", {"440", "20", "; x"}},
      {"", {}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},      // an empty last line is one more field
      {"   \r\nb\r\n", {"", "b"}},   // a line of blanks too
      {"a,b,\r\n", {"a", "b", ""}},  // a line ending in a comma
      {",\r\n", {"", ""}},
      {"a\rb", {"a", "b"}},  // a carriage return alone ends the line
      {"a\r\r\n", {"a", ""}},
      {"a\r\n\nb", {"a", "b"}},      // one line feed goes with the return
      {"a\nb\r\n", {"ab"}},          // line feeds alone end nothing
      {"a\0b,\0\r\n"s, {"ab", ""}},  // nor do zero bytes
      {"  x \t \r\n", {"x \t"}},     // trailing tabs stay, blanks go
      {"\t\n \tx\r\n", {"x"}},       // leading tabs and line feeds go
      {"a \"b\" c,d", {"a \"b\" c", "d"}},
      {"\t\"x\"", {"\"x\""}},  // only a quote first makes a quoted field
      {"\"a, b\r\nc\" , d\r\n", {"a, b\r\nc", "d"}},
      {"\" pad\t \"\r\nnext", {" pad\t ", "next"}},
      {"\"a\0\nb\""s, {"a\0\nb"s}},   // a quoted field is kept exactly
      {"\"q\"x,y", {"q", "x", "y"}},  // a byte after the quote starts a field
      {"\"q\"\n", {"q", ""}},
      {"\"\",\"\"", {"", ""}},
      {"\"unclosed, to the end\r\n", {"unclosed, to the end\r\n"}},
      {"a,b\x1a,c\r\n", {"a", "b"}},  // Ctrl-Z is the end of the file
      {"\"a\x1a\",b", {"a"}},
      {"\x1a"
       "a",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    OpenBytes(c.bytes);
    EXPECT_EQ(ReadAll(), c.fields);
    EXPECT_EQ(ErrorOf([&] { channels_.ReadField(1); }), NumberOf(ErrorNumber::InputPastEndOfFile));
    channels_.Close(1);
  }
}

TEST_F(ReadFieldTest, AtEndOfFileNeverMovesThePosition) {
  OpenBytes("1,2\r\n");
  const Fields expected{"1", "2"};
  Fields fields;
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(channels_.AtEndOfFile(1));
    EXPECT_FALSE(channels_.AtEndOfFile(1));
    fields.push_back(channels_.ReadField(1));
  }
  EXPECT_EQ(fields, expected);
  EXPECT_TRUE(channels_.AtEndOfFile(1));
  EXPECT_TRUE(channels_.AtEndOfFile(1));
}

TEST_F(ReadFieldTest, BlanksAfterTheLastLineAreNotTheEndButGiveNoField) {
  OpenBytes("x\r\n   ");
  EXPECT_EQ(channels_.ReadField(1), "x");
  EXPECT_FALSE(channels_.AtEndOfFile(1));
  EXPECT_EQ(ErrorOf([&] { channels_.ReadField(1); }), NumberOf(ErrorNumber::InputPastEndOfFile));
  EXPECT_TRUE(channels_.AtEndOfFile(1));
}

TEST_F(ReadFieldTest, FieldsAndLineEndsMayStraddleTheReadBuffer) {
  // The carriage return is the last byte of the first read and its line
  // feed the first of the second.
  const std::string first(4095, 'x');
  const std::string huge(100000, 'y');
  OpenBytes(first + "\r\n" + huge + ",\"" + huge + "\"");
  EXPECT_EQ(ReadAll(), (Fields{first, huge, huge}));
}

TEST_F(ReadFieldTest, AFileMayBeReadOnSeveralChannelsAtOnce) {
  OpenBytes("a,b");
  channels_.Open("data.snd", 2, FileMode::Input);
  EXPECT_EQ(channels_.ReadField(1), "a");
  EXPECT_EQ(channels_.ReadField(2), "a");
  EXPECT_EQ(channels_.ReadField(1), "b");
}

TEST_F(ReadFieldTest, AFailingReadRaisesItsNumber) {
  OpenBytes("a,b");
  const struct {
    SystemError error;
    ErrorNumber expected;
  } cases[] = {{EIO, ErrorNumber::DeviceIoError}, {EACCES, ErrorNumber::PathFileAccessError}};
  for (const auto& c : cases) {
    fileSystem_.Fail(FileCall::Read, c.error);
    EXPECT_EQ(ErrorOf([&] { channels_.ReadField(1); }), NumberOf(c.expected)) << c.error;
    EXPECT_EQ(ErrorOf([&] { channels_.AtEndOfFile(1); }), NumberOf(c.expected)) << c.error;
  }
  fileSystem_.Heal();
  EXPECT_EQ(ReadAll(), (Fields{"a", "b"}));  // nothing was lost on the way
}

}  // namespace
}  // namespace cantoplex
