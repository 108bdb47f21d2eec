// The integer read by which every grid value is taken from a file.
//
// It reads the way a text stream and "%d" do: whitespace (space, \t, \n, \v,
// \f, \r) is skipped, one optional sign is taken, then decimal digits; a number
// beyond 32 bits saturates. A read that takes no digit stores nothing and
// leaves the byte that stopped it unread (a sign already taken stays used up).
// A 0x1A byte ends the input, as it does for a text stream.
#pragma once

#include <cstddef>
#include <string_view>

namespace planner {

enum class ReadStatus {
    ok,            // a value was stored
    end_of_input,  // nothing but whitespace was left
    not_a_number,  // a byte that is not a digit stopped the read
};

class IntReader {
  public:
    explicit IntReader(std::string_view bytes);

    // Reads one value into value; on failure value is left as it was.
    ReadStatus read(int& value);

    // The bytes not read yet.
    std::string_view rest() const { return bytes_.substr(pos_); }

    // The sign and digits that the last successful read took, as written.
    std::string_view last_number() const { return bytes_.substr(last_start_, pos_ - last_start_); }

    // The offset of the next byte to read.
    std::size_t position() const { return pos_; }

    // The text at which the last read started (after whitespace), up to the
    // next whitespace and at most max_bytes long: what a message quotes.
    std::string_view last_text(std::size_t max_bytes = 80) const;

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t last_start_ = 0;
};

// The input with a leading UTF-8 byte-order mark removed.
std::string_view strip_byte_order_mark(std::string_view bytes);

}  // namespace planner
