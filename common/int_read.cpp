/*
 * Takes decimal integers one after another from bytes held in memory. Each read moves one shared
 * position forward and records where its text began, so last_number and last_text describe the
 * latest read. The bytes are only viewed, so their owner must outlive the reader.
 */
#include "int_read.h"

#include <cstdint>
#include <limits>

namespace planner {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr char kEndOfText = '\x1a';

}  // namespace

// Without an end byte, find gives npos and substr keeps the whole input.
IntReader::IntReader(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find(kEndOfText))) {}

ReadStatus IntReader::read(int& value) {
    while (pos_ < bytes_.size() && is_space(bytes_[pos_])) ++pos_;
    last_start_ = pos_;
    if (pos_ == bytes_.size()) return ReadStatus::end_of_input;
    bool negative = false;
    if (bytes_[pos_] == '+' || bytes_[pos_] == '-') negative = bytes_[pos_++] == '-';
    if (pos_ == bytes_.size() || !is_digit(bytes_[pos_])) return ReadStatus::not_a_number;

    // Accumulate the magnitude, capped just past the 32-bit range.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos_ < bytes_.size() && is_digit(bytes_[pos_]); ++pos_) {
        magnitude = magnitude * 10 + (bytes_[pos_] - '0');
        // Capping at every digit keeps the product small, so no run of digits, however long,
        // overflows 64 bits.
        if (magnitude > kCap) magnitude = kCap;
    }
    if (negative) {
        // The cap is 2147483648, so its negative is exactly the smallest int; a positive value
        // must stop one lower.
        value = static_cast<int>(-magnitude);
    } else {
        value = magnitude >= kCap ? std::numeric_limits<int>::max() : static_cast<int>(magnitude);
    }
    return ReadStatus::ok;
}

std::string_view IntReader::last_text(std::size_t max_bytes) const {
    std::size_t end = last_start_;
    while (end < bytes_.size() && !is_space(bytes_[end]) && end - last_start_ < max_bytes) ++end;
    return bytes_.substr(last_start_, end - last_start_);
}

std::string_view strip_byte_order_mark(std::string_view bytes) {
    constexpr std::string_view kMark = "\xef\xbb\xbf";
    return bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
}

}  // namespace planner
