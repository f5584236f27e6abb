/*
 * Checks how ParseScript treats blanks, missing or bad arguments and signed numbers. Each case
 * goes through the public parser as a short script, and the tests look at the error text and the
 * resulting commands.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

TEST(ScriptTest, TrailingBlanksAfterAVerbAreIgnored) {
  struct Case {
    const char* source;
    ScriptCommand::Op op;
    std::string text;
  };
  const Case cases[] = {
      {"quit \n", ScriptCommand::Op::kQuit, ""},
      {"quit\t \r\n", ScriptCommand::Op::kQuit, ""},
      {"type   \n", ScriptCommand::Op::kType, ""},
      {"expect-title \t\n", ScriptCommand::Op::kExpectTitle, ""},
      {"type  two words \n", ScriptCommand::Op::kType, "two words "},
  };
  // Each source must give exactly one command. The last row shows that blanks before the text go
  // but the one after it stays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const Script script = ParseScript(c.source, "/base");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].op, c.op);
    EXPECT_EQ(script.commands[0].text, c.text);
  }
}

TEST(ScriptTest, AVerbMissingItsArgumentsBehindBlanksIsAnError) {
  // The long sleep overflows an int and must come back as a script error, not as an exception.
  const char* sources[] = {"click \n", "wait\t\n",   "key  \n",  "screenshot \n", "answer \r\n", "sleep 99999999999\n",
                           "wheel\n",  "wheel 0\n", "wheel x\n", "expect-fullscreen 2\n"};
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    const Script script = ParseScript(source, "/base");
    // Compares only the prefix with the line number, so the wording of the messages can change
    // freely.
    EXPECT_EQ(script.error.rfind("script:1: ", 0), 0u) << script.error;
    EXPECT_TRUE(script.commands.empty());
  }
}

TEST(ScriptTest, TheWheelTurnsBySignedNotches) {
  const Script script = ParseScript("wheel -2\nwheel 3\n", "/base");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].op, ScriptCommand::Op::kWheel);
  EXPECT_EQ(script.commands[0].a, -2);
  EXPECT_EQ(script.commands[1].a, 3);
}

}  // namespace
}  // namespace plat
