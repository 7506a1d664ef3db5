// Computing the colour tables.
//
// Every table entry is a nearest-colour search: the squared distance to each of 256 candidate
// colours, the strictly smallest winning, ties to the first candidate, and no winner at all when
// nothing comes closer than 3 x 255 x 255. That is about ten million distances in all, so the
// search is written to run as vector code.
#include "graphics/colour_table_compute.h"

#include "graphics/colour_tables.h"

namespace {

// Candidate colours side by side, one array per channel, so a search reads them in streams.
struct Candidates {
    alignas(32) int16_t red[256];
    alignas(32) int16_t green[256];
    alignas(32) int16_t blue[256];
};

// The position of the nearest candidate, or -1 when none is strictly closer than the start.
// Each distance is packed with its position into one number (the distance times 256 plus the
// position), so the smallest number is the nearest candidate and, among equally near ones, the
// first: one pass with no branches, which the compiler turns into vector code. Differences fit
// in 16 bits, which keeps the multiplications narrow.
inline int first_nearest(const Candidates& c, int red, int green, int blue)
{
    int32_t best = COLOUR_DISTANCE_START << 8;
    for (int p = 0; p < 256; ++p) {
        const int16_t dr = static_cast<int16_t>(c.red[p] - red);
        const int16_t dg = static_cast<int16_t>(c.green[p] - green);
        const int16_t db = static_cast<int16_t>(c.blue[p] - blue);
        const int32_t distance = int32_t(dr) * dr + int32_t(dg) * dg + int32_t(db) * db;
        const int32_t packed = (distance << 8) | p;
        best = packed < best ? packed : best;
    }
    return (best >> 8) >= COLOUR_DISTANCE_START ? -1 : (best & 255);
}

// The palette index nearest to a colour, 255 when none is strictly closer than the start.
inline uint8_t nearest_index(const Candidates& palette, int red, int green, int blue)
{
    const int p = first_nearest(palette, red, green, blue);
    return static_cast<uint8_t>(p < 0 ? 255 : p);
}

int up2(int k) { return k < 128 ? 2 * k : 255; }
int lo2(int k) { return k < 128 ? 0 : 2 * k - 256; }
int s1(int k) { return k < 85 ? 3 * k : 255; }
int s2(int k) { return k < 85 ? 0 : k < 170 ? 3 * (k - 85)
                                            : 255; }
int s3(int k) { return k < 170 ? 0 : 3 * (k - 170); }

}  // namespace

void colour_ramp_step(int t, int k, int rgb[3])
{
    int red = 0, green = 0, blue = 0;
    switch (t) {
    case 1:
        red = up2(k);
        green = lo2(k);
        blue = lo2(k);
        break;  // red to white
    case 2:
        red = lo2(k);
        green = up2(k);
        blue = lo2(k);
        break;  // green to white
    case 3:
        red = lo2(k);
        green = lo2(k);
        blue = up2(k);
        break;  // blue to white
    case 4:
        red = up2(k);
        green = up2(k);
        blue = lo2(k);
        break;  // yellow to white
    case 5:
        red = up2(k);
        green = lo2(k);
        blue = up2(k);
        break;  // magenta to white
    case 6:
        red = lo2(k);
        green = up2(k);
        blue = up2(k);
        break;  // cyan to white
    case 7:
        red = k;
        green = k;
        blue = k;
        break;  // grey to white
    case 8:
        red = s1(k);
        green = s2(k);
        blue = s3(k);
        break;  // red, yellow to white
    case 9:
        red = s1(k);
        green = s3(k);
        blue = s2(k);
        break;  // red, magenta to white
    case 10:
        red = s2(k);
        green = s1(k);
        blue = s3(k);
        break;  // green, yellow to white
    case 11:
        red = s3(k);
        green = s1(k);
        blue = s2(k);
        break;  // green, cyan to white
    case 12:
        red = s2(k);
        green = s3(k);
        blue = s1(k);
        break;  // blue, magenta to white
    case 13:
        red = s3(k);
        green = s2(k);
        blue = s1(k);
        break;  // blue, cyan to white
    default: break;
    }
    rgb[0] = red;
    rgb[1] = green;
    rgb[2] = blue;
}

// The loops above gain much from wider vectors, which not every processor of the x86-64
// family has: the function is built once per instruction set and the program takes the
// widest the machine offers when it starts. Integer arithmetic only, so every variant gives
// the same tables. A sanitizer build has one variant only: the resolver that picks the variant
// runs before the sanitizers' runtime is up, and ThreadSanitizer's build crashes in it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(PIPOLA_SANITIZED) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define PIPOLA_PER_INSTRUCTION_SET __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define PIPOLA_PER_INSTRUCTION_SET
#endif

PIPOLA_PER_INSTRUCTION_SET void compute_colour_tables(const platform::PaletteEntry* palette)
{
    static Candidates colours;
    for (int p = 0; p < 256; ++p) {
        colours.red[p] = palette[p].red;
        colours.green[p] = palette[p].green;
        colours.blue[p] = palette[p].blue;
    }

    for (int a = 0; a < 256; ++a) {
        blend_table[a][a] = static_cast<uint8_t>(a);
        for (int b = a + 1; b < 256; ++b) {
            const uint8_t mid = nearest_index(colours, (colours.red[a] + colours.red[b]) / 2,
                                              (colours.green[a] + colours.green[b]) / 2,
                                              (colours.blue[a] + colours.blue[b]) / 2);
            blend_table[a][b] = mid;
            blend_table[b][a] = mid;
        }
    }

    for (int i = 0; i < 256; ++i) {
        tint_tables[0][i] = nearest_index(colours, 255 - colours.red[i], 255 - colours.green[i],
                                          255 - colours.blue[i]);
        for (int t = 1; t < COLOUR_TABLE_COUNT; ++t) {
            int rgb[3];
            colour_ramp_step(t, i, rgb);
            ramp_tables[t][i] = nearest_index(colours, rgb[0], rgb[1], rgb[2]);
        }
    }

    // A tint looks only among its ramp's entries; the first step nearest to the colour wins.
    static Candidates ramp;
    for (int t = 1; t < COLOUR_TABLE_COUNT; ++t) {
        for (int k = 0; k < 256; ++k) {
            const int p = ramp_tables[t][k];
            ramp.red[k] = colours.red[p];
            ramp.green[k] = colours.green[p];
            ramp.blue[k] = colours.blue[p];
        }
        for (int i = 0; i < 256; ++i) {
            const int k = first_nearest(ramp, colours.red[i], colours.green[i], colours.blue[i]);
            tint_tables[t][i] = k < 0 ? 255 : ramp_tables[t][k];
        }
    }
}
