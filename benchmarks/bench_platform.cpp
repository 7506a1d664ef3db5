// The platform's share of a frame: keyed and opaque copies, the palette conversion the real
// display uploads, and drawing a line of text.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/font.h"
#include "platform/surface.h"

namespace {

platform::Surface sprite_sheet()
{
    platform::Surface s(320, 320);
    s.set_colour_key(0, 0);
    for (int i = 0; i < 320 * 320; ++i) s.pixels()[i] = static_cast<std::uint8_t>((i * 7) % 5 == 0 ? 0 : i);
    return s;
}

void BM_KeyedSpriteCopies300(benchmark::State& state)
{
    platform::Surface back(640, 480);
    const platform::Surface sheet = sprite_sheet();
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i)
            platform::blit_fast(back, (i * 37) % 608, (i * 23) % 448, sheet, {32, 64, 64, 96}, true);
        benchmark::DoNotOptimize(back.pixels());
    }
}
BENCHMARK(BM_KeyedSpriteCopies300)->Unit(benchmark::kMicrosecond);

void BM_OpaqueCopies60(benchmark::State& state)
{
    platform::Surface back(640, 480);
    const platform::Surface sheet = sprite_sheet();
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) platform::blit_fast(back, (i * 37) % 608, (i * 23) % 448, sheet, {0, 0, 32, 32}, false);
        benchmark::DoNotOptimize(back.pixels());
    }
}
BENCHMARK(BM_OpaqueCopies60)->Unit(benchmark::kMicrosecond);

void BM_PaletteConversion(benchmark::State& state)
{
    platform::Surface screen(640, 480);
    platform::PaletteEntry palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7, 0};
    std::vector<std::uint32_t> argb(640 * 480);
    for (auto _ : state) {
        platform::convert_indexed_to_argb8888(screen.pixels(), screen.pitch(), 640, 480, palette, argb.data(), 640 * 4);
        benchmark::DoNotOptimize(argb.data());
    }
}
BENCHMARK(BM_PaletteConversion)->Unit(benchmark::kMicrosecond);

// The picture at twice its size in one pass, as the software renderer is given it instead of
// the plain conversion followed by SDL's stretch (bench_present measures that pair).
void BM_PaletteConversionScaledTwice(benchmark::State& state)
{
    platform::Surface screen(640, 480);
    platform::PaletteEntry palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7, 0};
    std::vector<std::uint32_t> argb(1280 * 960);
    for (auto _ : state) {
        platform::convert_indexed_to_argb8888_scaled(screen.pixels(), screen.pitch(), 640, 480, palette, 2, argb.data(), 1280 * 4);
        benchmark::DoNotOptimize(argb.data());
    }
}
BENCHMARK(BM_PaletteConversionScaledTwice)->Unit(benchmark::kMicrosecond);

void BM_TextLine20(benchmark::State& state)
{
    platform::FontDesc desc;
    desc.height = 20;
    std::strcpy(desc.face_name, "\x95\x57\x8F\x80\x83\x53\x83\x56\x83\x62\x83\x4E");
    std::unique_ptr<platform::Font, void (*)(platform::Font*)> font(platform::font_create(desc), platform::font_release);
    platform::Surface back(640, 480);
    for (auto _ : state) {
        platform::text_draw(back, *font, 10, 100, "\x83\x58\x83\x65\x81\x5B\x83\x57 1  SCORE 00000", {255, 0, false});
        benchmark::DoNotOptimize(back.pixels());
    }
}
BENCHMARK(BM_TextLine20)->Unit(benchmark::kMicrosecond);

}  // namespace
