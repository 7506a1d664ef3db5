// pipola-assetgen: builds the game's data folder from assets/.
//
//   pipola-assetgen ASSETS_DIR GAME_DIR     build everything (files that did not change are
//                                           left untouched)
//   pipola-assetgen --png IN.bmp OUT.png    convert an 8-bit BMP to PNG, to look at it
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "context.h"
#include "image_files.h"
#include "sounds.h"

using namespace assetgen;

namespace {

// The 23 effects the game loads, in its load order.
const char* const kEffects[] = {"jump", "st01", "st02", "st03", "st05", "coin", "levelup", "miss",
                                "pause", "explode", "kin", "goal", "pi", "gon", "bonus", "jumper",
                                "left", "kusai", "hurt", "yaa", "boko", "bye", "over"};

std::string utf8_to_cp932(const std::string& text, const std::string& where) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1)) throw SourceError("iconv cannot convert UTF-8 to CP932");
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char* dst = out.data();
    size_t out_left = out.size();
    size_t r = iconv(cd, &in, &in_left, &dst, &out_left);
    iconv_close(cd);
    if (r == size_t(-1))
        throw SourceError(where + ": text cannot be written in code page 932 (at byte " +
                          std::to_string(text.size() - in_left) + ")");
    out.resize(out.size() - out_left);
    return out;
}

std::string with_crlf(const std::string& text) {
    std::string out;
    for (const std::string& l : split_lines(text)) out += l + "\r\n";
    return out;
}

int count_written = 0;
void emit(const fs::path& path, const std::vector<uint8_t>& bytes) {
    if (write_if_changed(path, bytes)) ++count_written;
}

void build_all(const fs::path& assets, const fs::path& game) {
    Palette pal = Palette::load(assets / "palette.txt");
    PixelArt art = PixelArt::load(assets / "art", pal);
    Context cx{pal, art};
    const auto& colours = pal.colours();

    // pal.bmp: 16 x 16, pixel i showing index i. A new palette makes the colour-table cache
    // beside the game stale, so it is removed and the game builds it again.
    Canvas swatch(16, 16);
    for (int i = 0; i < 256; ++i) swatch.set(i % 16, i / 16, uint8_t(i));
    if (write_if_changed(game / "pal.bmp", encode_bmp8(swatch, colours))) {
        ++count_written;
        fs::remove(game / "palfile.dat");
    }

    struct Sheet {
        const char* name;
        Canvas (*build)(const Context&);
        int w, h;
    };
    const Sheet sheets[] = {{"chr", build_chr, 640, 384},        {"beam", build_beam, 385, 195},
                            {"chip", build_chip, 320, 320},      {"explode", build_explode, 320, 320},
                            {"enemy", build_enemy, 480, 480},    {"title", build_title, 320, 320},
                            {"over", build_over, 320, 320},      {"cong", build_cong, 320, 320}};
    for (const Sheet& s : sheets) {
        Canvas c = s.build(cx);
        if (c.w != s.w || c.h != s.h) throw SourceError(std::string(s.name) + ".bmp has the wrong size");
        emit(game / "bmp" / (std::string(s.name) + ".bmp"), encode_bmp8(c, colours));
    }
    for (const std::string& name : background_names())
        emit(game / "bmp" / (name + ".bmp"), encode_bmp8(build_background(cx, name), colours));

    for (int size : {16, 24, 32, 48, 64, 128, 256})
        for (bool editor : {false, true}) {
            Canvas icon = build_icon(cx, size, editor);
            std::string name = std::string(editor ? "pipoedit" : "pipola") + "_" + std::to_string(size) + ".png";
            emit(game / "icons" / name, encode_png_rgba(size, size, canvas_to_rgba(icon, colours, true)));
        }

    auto sounds = build_sounds(assets / "sounds.txt");
    for (const char* e : kEffects)
        if (!sounds.count(e)) throw SourceError(std::string("sounds.txt has no sound ") + e);
    for (auto& [name, bytes] : sounds) emit(game / "wav" / (name + ".wav"), bytes);

    for (auto& entry : fs::directory_iterator(assets / "songs")) {
        if (entry.path().extension() != ".txt") continue;
        double seconds = 0;
        auto mid = build_song(entry.path(), &seconds);
        if (seconds < 30 || seconds > 90)
            throw SourceError(entry.path().filename().string() + " lasts " + std::to_string(seconds) + " s, not 30-90 s");
        emit(game / "bgm" / (entry.path().stem().string() + ".mid"), mid);
    }

    // Tables and stage files: committed as UTF-8 text with LF, shipped as CP932 with CR LF.
    for (auto& entry : fs::directory_iterator(assets / "data")) {
        std::string text = read_text(entry.path());
        emit(game / entry.path().filename(), [&] {
            std::string s = utf8_to_cp932(with_crlf(text), entry.path().filename().string());
            return std::vector<uint8_t>(s.begin(), s.end());
        }());
    }
    for (auto& entry : fs::directory_iterator(assets / "stg")) {
        std::string text = read_text(entry.path());
        std::string s = utf8_to_cp932(with_crlf(text), entry.path().filename().string());
        emit(game / "stg" / entry.path().filename(), std::vector<uint8_t>(s.begin(), s.end()));
    }
}

std::vector<uint8_t> read_bytes(const fs::path& p) {
    std::string s = read_text(p);
    return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--png") {
            std::array<Rgb, 256> colours{};
            Canvas c = decode_bmp8(read_bytes(argv[2]), colours);
            write_if_changed(argv[3], encode_png_rgba(c.w, c.h, canvas_to_rgba(c, colours, false)));
            return 0;
        }
        if (argc != 3) {
            std::cerr << "usage: pipola-assetgen ASSETS_DIR GAME_DIR | --png IN.bmp OUT.png\n";
            return 2;
        }
        build_all(argv[1], argv[2]);
        std::cout << "pipola-assetgen: " << count_written << " files written\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pipola-assetgen: " << e.what() << "\n";
        return 1;
    }
}
