// The fixture files of the unit tests, read byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// The worked example board, relative to tests/fixtures: the one users see.
inline constexpr const char* kExampleBoard = "../../examples/board.txt";

// The bytes of tests/fixtures/<relative>; a failed expectation when it is missing.
inline std::string read_fixture(const std::string& relative) {
    std::ifstream in(std::string(PLANNER_FIXTURE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << "no fixture " << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
