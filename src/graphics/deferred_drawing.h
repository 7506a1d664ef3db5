#pragma once
// Drawing into the back buffer is written down as it is asked for and carried out when the
// picture is presented (or when anything wants the back buffer's pixels first). A picture
// drawn exactly as the one before it, onto a back buffer that still holds that one, is then
// not drawn again, and the present that follows copies nothing: most passes of play and
// of the menus repeat the last picture, and this spares their drawing work.
//
// Only pictures that paint every pixel with opaque copies or a fill are reused, so the
// result never depends on what the buffer held before. Anything that writes the back
// buffer without a record here (a lock for direct pixel access) carries out what is
// waiting and leaves the picture unknown.

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/font.h"
#include "platform/surface.h"

enum class DrawKind : uint8_t {
    fill,  // the whole buffer in one palette index
    opaque,  // every pixel of the source rectangle
    keyed,  // the source's colour key left out
    stretched,  // the source rectangle scaled through the scratch slot, then keyed
    blended,  // mixed half and half with the screen through blend_table
    shifted,  // a constant added to every index
    text_line,  // one line of text at (x, y)
    text_box,  // text broken into the rectangle (left, top)-(right, bottom)
    line,  // from (x, y) to (width, height)
};

// One drawing step, already clipped to the screen. Two steps whose bytes are equal draw the
// same pixels, given the same back buffer beneath: the fields leave no padding between them.
struct DrawCommand {
    uint64_t source_generation = 0;  // the source's pixels when recorded
    const platform::Surface* source = nullptr;
    const platform::Font* font = nullptr;  // text
    platform::Rect rect;  // source rectangle; for text the clip or the box
    platform::Rect from;  // stretched: the rectangle of the source that is scaled
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;  // stretched: the scaled size
    int32_t height = 0;
    int32_t key = -1;  // blended, shifted: the index left out, or negative for none
    int32_t shift = 0;  // shifted
    uint32_t tables = 0;  // blended: which blend_table it mixes through
    int32_t alignment = 0;  // text_box
    uint16_t text_start = 0;
    uint16_t text_length = 0;
    DrawKind kind = DrawKind::fill;
    uint8_t colour = 0;  // fill; text glyphs
    uint8_t background = 0;  // text cells
    uint8_t opaque_text = 0;
};
static_assert(std::has_unique_object_representations_v<DrawCommand>, "a step is compared byte by byte");

// A step that copies rect of source to (x, y), with the source's present generation.
DrawCommand copy_step(DrawKind kind, int x, int y, const platform::Rect& rect, const platform::Surface& source);

// Records a step; carried out at once when the picture has already been carried out in part.
void drawing_add(const DrawCommand& command);
// The same for a text step: the text is kept with it.
void drawing_add_text(DrawCommand command, std::string_view text);

// Carries out every step waiting, so that the back buffer's pixels are up to date.
void drawing_flush();

// The back buffer is about to be written by hand: carries out what waits and marks the
// picture as not known.
void drawing_written_by_hand();

// Ends the picture: carries out its steps unless the back buffer already shows exactly it.
void drawing_finish_picture();

// After the picture went to the primary surface by a copy: whether that copy is needed, and
// noting that it was made.
bool drawing_primary_shows_back();
void drawing_copied_to_primary();
// Whether the picture drawing_finish_picture last ended was the same as the one before it
// (the same steps, painting every pixel), whether or not it was reused: a picture that
// looks no different.
bool drawing_picture_repeated();

// After a page flip: the two buffers changed places.
void drawing_flipped();

// Forgets every picture (the display or a slot changes) after carrying out what waits.
void drawing_forget();

// The back buffer as the steps are recorded for, without carrying out what waits; null when
// there is no display.
platform::Surface* drawing_target();
// Whether a step could be carried out now: the back buffer (and the source it copies from)
// exist and are neither lost nor locked. A step asked for while it could not be is dropped, as
// it would fail if carried out at once.
bool drawing_possible();
bool drawing_possible(const platform::Surface* source);

// How many pictures were carried out and how many were reused, for tests and measurements.
struct DrawingCounts {
    uint64_t drawn = 0;
    uint64_t reused = 0;
    uint64_t copies_spared = 0;
    uint64_t steps = 0;  // recorded, over all pictures
};
DrawingCounts drawing_counts();
// With reuse off every picture is drawn and copied in full, as a check on the reuse.
void drawing_allow_reuse(bool allow);
