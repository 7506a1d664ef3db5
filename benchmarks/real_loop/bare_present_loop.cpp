// The least the game must do on the screen, for benchmarks/real_loop/measure.py: a 640 x 480
// 8-bit picture converted through a palette, uploaded and scaled twice into a 1280 x 960 window
// by SDL's software renderer, 60 times a second. With an argument, the picture is scaled in the
// conversion pass and copied as it is.
#include <SDL.h>
#include <cstdint>
#include <cstring>
#include <vector>
int main(int argc, char**)
{
    const bool scaled = argc > 1;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1280, 960, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, scaled ? 1280 : 640, scaled ? 960 : 480);
    std::vector<std::uint8_t> picture(640 * 480);
    std::uint32_t lut[256];
    for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | (i << 16) | ((255 - i) << 8) | 7;
    for (std::uint32_t frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i + frame);
        void* px;
        int pitch;
        SDL_LockTexture(t, nullptr, &px, &pitch);
        if (!scaled)
            for (int y = 0; y < 480; ++y) {
                auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(px) + y * pitch);
                for (int x = 0; x < 640; ++x) d[x] = lut[picture[y * 640 + x]];
            }
        else
            for (int y = 0; y < 480; ++y) {
                auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(px) + 2 * y * pitch);
                for (int x = 0; x < 640; ++x) d[2 * x] = d[2 * x + 1] = lut[picture[y * 640 + x]];
                std::memcpy(static_cast<std::uint8_t*>(px) + (2 * y + 1) * pitch, d, 1280 * 4);
            }
        SDL_UnlockTexture(t);
        SDL_RenderClear(r);
        SDL_Rect dst{0, 0, 1280, 960};
        SDL_RenderCopy(r, t, nullptr, &dst);
        SDL_RenderPresent(r);
        SDL_Delay(16);
    }
}
