/*
 * Feeds InputExcerpt plain, long, control and malformed UTF-8 text and compares what it returns
 * with the exact string expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/InputExcerpt.h"

TEST(InputExcerpt, ShortensToEightyCharactersAndEscapesControlBytes) {
  // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would cut
  // long before the 80th.
  std::string chinese;
  for (int i = 0; i < 90; ++i) chinese += "超";
  std::string eighty;
  for (int i = 0; i < 80; ++i) eighty += "超";
  // The limit counts characters of the input, not of their escapes: after 79 x the first newline
  // is the 80th and the second is cut.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"StartButton", "StartButton"},
      {std::string(80, 'x'), std::string(80, 'x')},
      {std::string(81, 'x'), std::string(80, 'x') + "..."},
      {chinese, eighty + "..."},  // characters, not bytes; never half of one
      {std::string("a\nb\0c\r\td", 8), "a\\nb\\0c\\r\\td"},
      {"\x01\x7f", "\\x01\\x7F"},
      {"\xff\xc0\xaf", "\\xFF\\xC0\\xAF"},  // not UTF-8
      {"\xe8\xb6", "\\xE8\\xB6"},           // a character cut short
      {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},  // an overlong form
      {"\xf0\x80\x80\xaf", "\\xF0\\x80\\x80\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B"
       "2J"},                                                                            // a C1 control
      {"\xed\x9f\xbf\xf4\x8f\xbf\xbf\xc2\xa0", "\xed\x9f\xbf\xf4\x8f\xbf\xbf\xc2\xa0"},  // the edges of valid
      {std::string(79, 'x') + "\n\n", std::string(79, 'x') + "\\n..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(InputExcerpt(c.text), c.shown);
  }
  // With npos as the limit nothing is cut, so no dots follow.
  EXPECT_EQ(InputExcerpt(std::string(100, 'y'), std::string::npos), std::string(100, 'y'));
}
