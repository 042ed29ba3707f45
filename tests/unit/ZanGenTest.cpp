// The constants that the build writes out from protocol/ZanGen.h for the test scripts
// (ZanGen.sh) and the installer (ZanGen.nsh) against the compiler's own reading of the header,
// and the messages distinct from each other. The table lists every constant of the header: the
// written-out files hold no more.
#include "protocol/ZanGen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// One constant as the compiler has it: a number, or a text written out as plain characters.
struct Constant {
  const char* name;
  std::string value;
};

const Constant Constants[] = {
    {"ClassName", ZanGen::ClassName},
    {"WM_Quit", std::to_string(ZanGen::WM_Quit)},
    {"WM_Hilfe", std::to_string(ZanGen::WM_Hilfe)},
    {"WM_Umrechnen", std::to_string(ZanGen::WM_Umrechnen)},
    {"WM_Opt", std::to_string(ZanGen::WM_Opt)},
    {"WM_HK_Chg", std::to_string(ZanGen::WM_HK_Chg)},
    {"WM_TrayOrRequest", std::to_string(ZanGen::WM_TrayOrRequest)},
    {"EndForUpdate", ZanGen::EndForUpdate},
    {"WM_DPI_FOLLOW", std::to_string(ZanGen::WM_DPI_FOLLOW)},
    {"WM_COME_FORWARD", std::to_string(ZanGen::WM_COME_FORWARD)},
    {"HotkeyClass", ZanGen::HotkeyClass},
    {"ClipOwnerClass", ZanGen::ClipOwnerClass},
    {"WM_PutText", std::to_string(ZanGen::WM_PutText)},
    {"ClipReaderClass", ZanGen::ClipReaderClass},
};

// The file's constants by name, quotes taken off: `NAME=1034` and `NAME='ZZ'` (shell), or
// `!define ZanGen_NAME 1034` and `!define ZanGen_NAME "ZZ"` (installer).
std::map<std::string, std::string> Read(const char* path, bool nsis) {
  std::map<std::string, std::string> read;
  std::ifstream in(path);
  const std::string lead = nsis ? "!define ZanGen_" : "";
  for (std::string line; std::getline(in, line);) {
    const std::size_t split = line.find(nsis ? ' ' : '=', lead.size());
    if (line.compare(0, lead.size(), lead) != 0 || split == std::string::npos || line[0] == '#' || line[0] == ';')
      continue;
    std::string value = line.substr(split + 1);
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"')) value = value.substr(1, value.size() - 2);
    read[line.substr(lead.size(), split - lead.size())] = value;
  }
  return read;
}

void ExpectWrittenAsCompiled(const char* path, bool nsis) {
  const auto read = Read(path, nsis);
  EXPECT_EQ(read.size(), std::size(Constants)) << path << ": constants written out";
  for (const Constant& c : Constants) {
    const auto found = read.find(c.name);
    ASSERT_NE(found, read.end()) << path << ": " << c.name << " missing";
    EXPECT_EQ(found->second, c.value) << path << ": " << c.name;
  }
}

TEST(ZanGen, ShellFileHoldsTheHeadersConstants) { ExpectWrittenAsCompiled(ZAN_PROTOCOL_SH, false); }

TEST(ZanGen, InstallerFileHoldsTheHeadersConstants) { ExpectWrittenAsCompiled(ZAN_PROTOCOL_NSH, true); }

// Every message number, the menu's identifiers and request codes included: two of one value
// would be taken one for the other by a window that gets both.
TEST(ZanGen, NoTwoMessagesShareAValue) {
  std::map<std::string, const char*> seen;
  for (const Constant& c : Constants) {
    if (std::string(c.name).compare(0, 3, "WM_") != 0) continue;
    const auto [at, fresh] = seen.emplace(c.value, c.name);
    EXPECT_TRUE(fresh) << c.name << " = " << c.value << ", the value of " << at->second;
  }
}

// The numbers that outside senders and the installer rely on.
TEST(ZanGen, NumbersOfOutsideSendersStay) {
  EXPECT_EQ(ZanGen::WM_Quit, 0x401);
  EXPECT_EQ(ZanGen::WM_Hilfe, 0x402);
  EXPECT_EQ(ZanGen::WM_Umrechnen, 0x403);
  EXPECT_EQ(ZanGen::WM_Opt, 0x404);
  EXPECT_EQ(ZanGen::WM_HK_Chg, 0x409);
  EXPECT_EQ(ZanGen::WM_TrayOrRequest, 0x40A);
  EXPECT_STREQ(ZanGen::ClassName, "ZZ");
}

}  // namespace
