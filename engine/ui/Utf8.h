#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// UTF-8 to code points and back. Malformed bytes are dropped rather than
// trusted, so damaged or hostile text can never read past its end.
struct Utf8 {
  static std::u32string Decode(std::string_view s);
  static std::string Encode(std::u32string_view s);
  static void Append(std::string& out, char32_t c);
  static std::size_t Length(std::string_view s) { return Decode(s).size(); }
};

}  // namespace engine::ui
