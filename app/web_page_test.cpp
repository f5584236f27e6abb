/*
 * Checks which web addresses are accepted and how the desktop's opener is started. A table of
 * addresses goes through IsWebAddress alone. The other tests put a shell script named xdg-open
 * into a fresh directory at the head of PATH, call OpenWebAddress and read back the arguments the
 * script wrote down. PATH belongs to the whole process, so the fixture saves it before a test and
 * puts it back afterwards.
 */
#include "app/web_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesPass) {
  const struct {
    const char* address;
    bool ok;
  } cases[] = {
      {"https://www.vantor.example/pondara/", true},
      {"HTTP://example.org", true},
      {"http://example.org/a?b=1&c=%20", true},
      {"ftp://example.org/", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https:///etc", false},
      {"-https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/$(reboot)'", false},
      {"https://example.org/\"", false},
      {"https://example.org/\x7f", false},
      {"https://example.org/\xe9", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.ok) << c.address;
  // The prefix has 20 characters, so this address is 2020 long.
  EXPECT_FALSE(IsWebAddress("https://example.org/" + std::string(2000, 'a')));
}

// A stand-in for the desktop's opener, first on the search path, that writes down its
// arguments.
class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the directory's name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/pondara-opener-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
  }
  void TearDown() override {
    ::setenv("PATH", saved_path_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  void InstallOpener() {
    const std::string opener = dir_ + "/xdg-open";
    // The script renames its finished file to args, so Arguments, which waits for that name,
    // cannot read it half written.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir_ << "/args.tmp'\n"
                          << "mv '" << dir_ << "/args.tmp' '" << dir_ << "/args'\n";
    ::chmod(opener.c_str(), 0755);
    ::setenv("PATH", (dir_ + ":" + saved_path_).c_str(), 1);
  }
  // What the opener was given, once it has run.
  std::string Arguments() {
    // The opener runs as a process of its own, so this waits up to 200 x 10 ms, 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(dir_ + "/args"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::stringstream text;
    text << std::ifstream(dir_ + "/args").rdbuf();
    return text.str();
  }
  std::string dir_;
  std::string saved_path_;
};

TEST_F(OpenerTest, TheAddressIsTheOpenersOneArgument) {
  InstallOpener();
  ASSERT_TRUE(OpenWebAddress("https://example.org/a;b&c|d"));
  EXPECT_EQ(Arguments(), "https://example.org/a;b&c|d\n");
}

TEST_F(OpenerTest, ARefusedAddressOrAMissingOpenerOpensNothing) {
  InstallOpener();
  EXPECT_FALSE(OpenWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/args"));
  ::setenv("PATH", dir_.c_str(), 1);
  // PATH is now this directory alone, so an opener installed elsewhere is not found either.
  std::filesystem::remove(dir_ + "/xdg-open");
  EXPECT_FALSE(OpenWebAddress("https://example.org/"));
}

}  // namespace
