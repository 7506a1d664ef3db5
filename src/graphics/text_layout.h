#pragma once
// Breaking a text into the lines of a box.

#include <string_view>

namespace platform {
class Font;
}

struct TextLine {
    int start;  // byte offset into the text
    int length;  // bytes, trailing blanks at a wrap left out
};

// Splits code page 932 text into lines no wider than width: at newlines ("\r\n", "\n" or
// "\r") and, within a paragraph, before the segment that would not fit. Breaks fall at
// blanks (which are dropped at the break) and before or after any two-byte character, so
// Latin text wraps by words and Japanese text between characters. A word wider than the box
// stands alone on its line. Returns the number of lines, of which at most max_lines are
// stored.
int layout_text_lines(const platform::Font& font, std::string_view text, int width, TextLine* lines, int max_lines);
