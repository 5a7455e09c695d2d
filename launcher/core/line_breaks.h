#pragma once
// Where a message box's text breaks into lines. A window's own wrapping breaks Japanese between
// any two characters, inside a word (「…ファイルだけで／す。」) or a path alike; the launcher breaks
// its texts itself, at the points a Japanese reader expects, and the box shows the lines as they
// are.
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// The width of a line that holds a sentence: display columns, a wide (Japanese) character taking
// two. Both desktop boxes are wider than this in their fonts, so they break no line of it again.
inline constexpr int kBoxColumns = 76;

// The text's width in display columns: wide and full-width characters two, others one.
int DisplayColumns(std::string_view utf8);

// The text in lines of at most `columns` display columns. A line break in the text stays one; a
// Japanese sentence ends its line; otherwise a line breaks after a blank, after 、 or a closing
// bracket, before an opening one, or after a particle that ends a phrase (を, は, に, では, …),
// preferring the stronger points, and never before a character that may not begin a line. A
// path (a word that begins like one, "/", "./", "C:\" …) is never broken; one in double quotes, as
// a program names the file its message is about, stands on a line of its own with the punctuation
// that follows it. A word longer than a line stays whole.
std::vector<std::string> BreakLines(std::string_view text, int columns = kBoxColumns);

}  // namespace launcher
