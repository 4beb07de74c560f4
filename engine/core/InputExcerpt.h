#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A piece of what the user gave (a script's word, a command-line value) made
// fit to quote in a one-line message: at most maxCharacters of it, cut with
// "..." when longer; a newline, tab, carriage return or NUL shows as \n, \t,
// \r or \0, any other control character or a byte that is not UTF-8 as \xNN.
std::string InputExcerpt(std::string_view text, std::size_t maxCharacters = 80);
