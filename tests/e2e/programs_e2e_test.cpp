// What every program of the chain does alike, run on real files: one table
// over the four programs.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

using e2e::Program;

class GbkName : public testing::TestWithParam<Program> {};

// A file brought over from a Windows (code page 936) machine keeps its name in
// GBK bytes; it is read under that name, and the output goes under the UTF-8 name.
TEST_P(GbkName, ReadsGbkNamedInput) {
    const Program& p = GetParam();
    e2e::Scratch scratch;
    scratch.write(p.input.gbk, e2e::fixture(p.good_input));
    e2e::ProgramRun run = scratch.run(p.name);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(p.output.utf8), e2e::fixture(p.expected));
    EXPECT_FALSE(scratch.read(p.output.gbk)) << "outputs go under the UTF-8 name";
}

INSTANTIATE_TEST_SUITE_P(Programs, GbkName, testing::ValuesIn(e2e::kPrograms),
                         [](const auto& info) { return info.param.name; });

}  // namespace
