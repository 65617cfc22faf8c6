// The PC character set (code page 437): the station's text is bytes in it.
#pragma once
#include <string>
#include <string_view>

namespace zelt {

// The code page 437 byte for a Unicode character, or -1 when it has none.
// Codes below 128 are ASCII.
int cp437FromUnicode(char32_t c);
// UTF-8 text as code page 437 bytes; characters without a code are left out.
std::string cp437FromUtf8(std::string_view utf8);

}  // namespace zelt
