// Word wrapping for text boxes.
#include "graphics/text_layout.h"

#include "platform/font.h"
#include "platform/text_encoding.h"

static bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// End of the segment starting at pos: one two-byte character, a run of blanks, or a run of
// other one-byte characters (a word).
static int segment_end(std::string_view text, int pos, int paragraph_end)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (platform::cp932_is_lead_byte(lead)) {
        const int length = static_cast<int>(platform::cp932_char_length(text.substr(pos, paragraph_end - pos)));
        return pos + (length > 0 ? length : 1);
    }
    const bool blank = is_blank(text[pos]);
    int end = pos + 1;
    while (end < paragraph_end && is_blank(text[end]) == blank &&
           !platform::cp932_is_lead_byte(static_cast<unsigned char>(text[end])))
        ++end;
    return end;
}

static int trim_blanks(std::string_view text, int start, int end)
{
    while (end > start && is_blank(text[end - 1])) --end;
    return end;
}

static void store(TextLine* lines, int max_lines, int count, int start, int end)
{
    if (count < max_lines) lines[count] = TextLine{start, end - start};
}

// Lines of one paragraph (no newline inside) appended from index count; the new count.
static int layout_paragraph(const platform::Font& font, std::string_view text, int start, int end, int width,
                            TextLine* lines, int max_lines, int count)
{
    if (start == end) {
        store(lines, max_lines, count, start, end);
        return count + 1;
    }
    int line_start = start;
    while (line_start < end) {
        int line_end = line_start;  // end of the accepted segments
        int line_width = 0;  // their width; advances simply add up
        bool has_visible = false;
        int pos = line_start;
        while (pos < end) {
            const int next = segment_end(text, pos, end);
            const int segment_width = platform::text_width(font, text.substr(pos, next - pos));
            if (!is_blank(text[pos])) {
                if (line_width + segment_width > width && has_visible) break;  // to the next line
                has_visible = true;
            }
            line_width += segment_width;
            line_end = next;
            pos = next;
        }
        const bool wrapped = pos < end;
        store(lines, max_lines, count, line_start, wrapped ? trim_blanks(text, line_start, line_end) : line_end);
        ++count;
        line_start = line_end;
        // The blanks at a break stay behind on the line they end.
        if (wrapped)
            while (line_start < end && is_blank(text[line_start])) ++line_start;
    }
    return count;
}

int layout_text_lines(const platform::Font& font, std::string_view text, int width, TextLine* lines, int max_lines)
{
    int count = 0;
    int pos = 0;
    const int size = static_cast<int>(text.size());
    for (;;) {
        int end = pos;
        while (end < size && text[end] != '\n' && text[end] != '\r') {
            // A trail byte may look like anything but a newline, so step by characters.
            const int length = static_cast<int>(platform::cp932_char_length(text.substr(end)));
            end += length > 0 ? length : 1;
        }
        if (end > size) end = size;
        count = layout_paragraph(font, text, pos, end, width, lines, max_lines, count);
        if (end >= size) break;
        pos = end + ((text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1);
        if (pos >= size) break;  // a final newline opens no further line
    }
    return count;
}
