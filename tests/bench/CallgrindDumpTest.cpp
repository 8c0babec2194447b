// The instruction counts the benchmarks' counted pass reads from callgrind's dumps: the summary,
// and the instructions of the functions of named libraries themselves, where an object is named
// once (as a function's or as a callee's) and by its number after, and a call's line carries the
// callee's whole cost, which the callee's own lines already count.

#include "CallgrindDump.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<CallgrindDump::Part> kParts = {{"zlib_instructions", "libz.so."},
                                                 {"engine_instructions", "libsqlite3.so."}};

std::optional<CallgrindDump::Counts> ReadText(const std::string& text) {
  std::istringstream in(text);
  return CallgrindDump::Read(in, kParts);
}

// A dump as callgrind writes it with compressed names and positions.
const char* const kDump = R"(version: 1
creator: callgrind-3.19.0
positions: line
events: Ir
summary: 735

ob=(1) /usr/bin/program
fl=(1) main.cpp
fn=(1) main
5 100
+1 20
cob=(2) /usr/lib/x86_64-linux-gnu/libz.so.1.2.13
cfl=(2) ???
cfn=(2) deflate
calls=1 0
* 300
cob=(3) /usr/lib/x86_64-linux-gnu/libsqlite3.so.0.8.6
cfn=(3) sqlite3_step
calls=2 0
+2 260
-1 30

ob=(2)
fl=(2)
fn=(2)
0 280
cob=(4) /usr/lib/x86_64-linux-gnu/libc.so.6
cfn=(5) memcpy
calls=3 0
+1 40
* 15
7

ob=(4)
fn=(5)
0 40

ob=(3)
fn=(3)
0 240
+4 10
ob=(1)
fn=(4) helper
3 0
)";

TEST(CallgrindDumpTest, CountsTheSummaryAndEachLibrarysOwnInstructions) {
  const std::optional<CallgrindDump::Counts> counts = ReadText(kDump);
  ASSERT_TRUE(counts.has_value());
  EXPECT_EQ(counts->all, 735);
  // A call's line is the callee's whole cost (deflate's 300 with its memcpy, memcpy's 40 inside
  // zlib) and counts nowhere: zlib's own lines are 280 and 15, the engine's 240 and 10; a cost
  // line without instructions adds none.
  EXPECT_EQ(counts->parts, (std::vector<int64_t>{295, 250}));
}

TEST(CallgrindDumpTest, ADumpWithoutSummaryIsNotRead) {
  EXPECT_FALSE(ReadText("version: 1\nevents: Ir\nob=(1) /usr/lib/libz.so.1\nfn=(1) f\n1 5\n"));
}

} // namespace
