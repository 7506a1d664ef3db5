// Songs from note data. A song file names its tempo and instruments, then sections of bars,
// each with its harmony (one or two chords a bar) and its tune (notes with lengths in 16ths);
// "form" strings the sections together. Bass, chord part and drums are played from the harmony
// in the style the file asks for, the drums end the form with a fill that leads back to the
// start, and the file ends exactly at the end of the last bar so that a loop restarts cleanly.
//
//   tempo 132
//   melody 80 vel=100            GM program (0-based) of each part, with its loudness
//   chords 4 vel=64 style=arp8   styles: arp8 block off
//   bass 33 vel=96 style=root8   styles: root8 walk half
//   drums beat                   styles: beat drive calm tense
//   section A
//   harmony C | Am | F G | G7
//   tune E5:4 G5:4 C6:8 | ...   "r" is a rest
//   form A A B A
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "sounds.h"

namespace assetgen {

namespace {

constexpr int kPpq = 480;
constexpr int kSixteenth = kPpq / 4;
constexpr int kBar = kPpq * 4;

struct Event {
    int tick;
    int order;  // note-offs (0) before other events (1) at the same tick
    std::vector<uint8_t> bytes;
};

struct Track {
    std::string name;
    std::vector<Event> events;
    void note(int ch, int key, int vel, int at, int len) {
        if (key < 0 || key > 127 || len <= 0) return;
        events.push_back({at, 1, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel)}});
        events.push_back({at + len, 0, {uint8_t(0x80 | ch), uint8_t(key), 0}});
    }
};

struct Part {
    int program = 0, vel = 90;
    std::string style;
};

struct Chord {
    int root;                // pitch class
    std::vector<int> steps;  // intervals above the root
};

struct Section {
    std::vector<std::vector<Chord>> harmony;  // per bar
    std::vector<std::vector<std::pair<int, int>>> tune;  // per bar: (key or -1, length in 16ths)
};

Chord parse_chord(const std::string& s, const std::string& where) {
    int root = note_number(s.substr(0, 1) + "4");
    if (root < 0) throw SourceError(where + ": bad chord " + s);
    size_t i = 1;
    if (i < s.size() && (s[i] == '#' || s[i] == 'b')) root += s[i++] == '#' ? 1 : -1;
    std::string q = s.substr(i);
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},       {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},   {"add9", {0, 4, 7, 14}},
        {"5", {0, 7, 12}}};
    auto it = qualities.find(q);
    if (it == qualities.end()) throw SourceError(where + ": unknown chord quality in " + s);
    return Chord{((root % 12) + 12) % 12, it->second};
}

void put_vlq(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = uint8_t(v & 0x7F);
    while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) out.push_back(buf[--n]);
}

std::vector<uint8_t> track_chunk(Track& t, int end_tick) {
    std::stable_sort(t.events.begin(), t.events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    int now = 0;
    auto meta = [&](int at, uint8_t type, const std::vector<uint8_t>& data) {
        put_vlq(body, uint32_t(at - now));
        now = at;
        body.push_back(0xFF);
        body.push_back(type);
        put_vlq(body, uint32_t(data.size()));
        body.insert(body.end(), data.begin(), data.end());
    };
    if (!t.name.empty()) meta(0, 0x03, std::vector<uint8_t>(t.name.begin(), t.name.end()));
    for (auto& e : t.events) {
        if (e.tick > end_tick) throw SourceError("a note runs past the end of the song");
        if (e.bytes[0] == 0xFF) {
            meta(e.tick, e.bytes[1], std::vector<uint8_t>(e.bytes.begin() + 2, e.bytes.end()));
            continue;
        }
        put_vlq(body, uint32_t(e.tick - now));
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    meta(end_tick, 0x2F, {});
    std::vector<uint8_t> out{'M', 'T', 'r', 'k'};
    put32be(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

int voice(int pc, int low) {  // the key of pitch class pc at or above `low`
    int k = low + ((pc - low) % 12 + 12) % 12;
    return k;
}

void play_chords(Track& t, const Part& p, const std::vector<Chord>& bar, int at) {
    int span = kBar / int(bar.size());
    for (size_t c = 0; c < bar.size(); ++c) {
        const Chord& ch = bar[c];
        int base = voice(ch.root, 55);
        int start = at + int(c) * span;
        std::vector<int> keys;
        for (int s : ch.steps) keys.push_back(base + s);
        if (p.style == "block") {
            for (int k : keys) t.note(1, k, p.vel, start, span - 10);
        } else if (p.style == "off") {
            for (int e = 1; e < span / (kPpq / 2); e += 2)
                for (int k : keys) t.note(1, k, p.vel, start + e * (kPpq / 2), kPpq / 2 - 30);
        } else {  // arp8: up and down through the chord in eighths
            std::vector<int> cyc = keys;
            cyc.push_back(keys[0] + 12);
            for (int i = int(keys.size()) - 1; i > 0; --i) cyc.push_back(keys[size_t(i)]);
            int steps = span / (kPpq / 2);
            for (int e = 0; e < steps; ++e)
                t.note(1, cyc[size_t(e) % cyc.size()], p.vel - (e % 2) * 12, start + e * (kPpq / 2), kPpq / 2 - 20);
        }
    }
}

void play_bass(Track& t, const Part& p, const std::vector<Chord>& bar, int at) {
    int span = kBar / int(bar.size());
    for (size_t c = 0; c < bar.size(); ++c) {
        const Chord& ch = bar[c];
        int root = voice(ch.root, 36);
        int fifth = root + 7;
        int start = at + int(c) * span;
        if (p.style == "walk") {
            int seq[4] = {root, fifth, root + 12, fifth};
            for (int q = 0; q < span / kPpq; ++q) t.note(2, seq[q % 4], p.vel, start + q * kPpq, kPpq - 40);
        } else if (p.style == "half") {
            for (int h = 0; h < span / (2 * kPpq); ++h) t.note(2, h % 2 ? fifth : root, p.vel, start + h * 2 * kPpq, 2 * kPpq - 60);
        } else {  // root8
            for (int e = 0; e < span / (kPpq / 2); ++e)
                t.note(2, (e % 4 == 3) ? root + 12 : root, p.vel - (e % 2) * 10, start + e * (kPpq / 2), kPpq / 2 - 40);
        }
    }
}

void play_drums(Track& t, const std::string& style, int at, bool fill, bool first) {
    constexpr int ch = 9, kick = 36, snare = 38, hat = 42, open_hat = 46, crash = 49, ride = 51, stick = 37,
                  low_tom = 45, high_tom = 50;
    auto hit = [&](int key, int vel, int sixteenth) { t.note(ch, key, vel, at + sixteenth * kSixteenth, kSixteenth - 10); };
    if (first) hit(crash, 100, 0);
    for (int s = 0; s < 16; ++s) {
        if (fill && s >= 12) {
            hit(s < 14 ? snare : (s == 14 ? high_tom : low_tom), 90 + s, s);
            continue;
        }
        if (style == "calm") {
            if (s % 4 == 0) hit(ride, 70, s);
            if (s == 0 || s == 10) hit(kick, 80, s);
            if (s == 4 || s == 12) hit(stick, 70, s);
        } else if (style == "drive") {
            hit(hat, s % 2 ? 55 : 75, s);
            if (s % 4 == 0) hit(kick, 105, s);
            if (s == 4 || s == 12) hit(snare, 100, s);
            if (s == 14) hit(open_hat, 70, s);
        } else if (style == "tense") {
            if (s % 2 == 0) hit(hat, 60, s);
            if (s == 0 || s == 3 || s == 6 || s == 10) hit(kick, 100, s);
            if (s == 4 || s == 12) hit(snare, 100, s);
            if (s == 15) hit(low_tom, 70, s);
        } else {  // beat
            if (s % 2 == 0) hit(hat, s % 4 ? 55 : 75, s);
            if (s == 0 || s == 8 || s == 11) hit(kick, 100, s);
            if (s == 4 || s == 12) hit(snare, 95, s);
        }
    }
}

}  // namespace

std::vector<uint8_t> build_song(const fs::path& source, double* seconds) {
    auto lines = split_lines(read_text(source));
    int tempo = 120;
    std::string title = source.stem().string();
    Part melody{80, 100, ""}, chords{4, 64, "arp8"}, bass{33, 96, "root8"};
    std::string drums = "beat";
    std::map<std::string, Section> sections;
    std::vector<std::string> form;
    Section* cur = nullptr;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string where = source.filename().string() + ":" + std::to_string(n + 1);
        auto w = split_words(lines[n]);
        if (w.empty()) continue;
        auto part = [&](Part& p) {
            if (w.size() < 2) throw SourceError(where + ": program missing");
            p.program = std::stoi(w[1]);
            for (size_t i = 2; i < w.size(); ++i) {
                if (w[i].rfind("vel=", 0) == 0) p.vel = std::stoi(w[i].substr(4));
                else if (w[i].rfind("style=", 0) == 0) p.style = w[i].substr(6);
                else throw SourceError(where + ": unknown setting " + w[i]);
            }
        };
        if (w[0] == "title") {
            title = lines[n].substr(lines[n].find("title") + 6);
        } else if (w[0] == "tempo" && w.size() == 2) {
            tempo = std::stoi(w[1]);
        } else if (w[0] == "melody") {
            part(melody);
        } else if (w[0] == "chords") {
            part(chords);
        } else if (w[0] == "bass") {
            part(bass);
        } else if (w[0] == "drums" && w.size() == 2) {
            drums = w[1];
        } else if (w[0] == "section" && w.size() == 2) {
            cur = &sections[w[1]];
        } else if (w[0] == "harmony" && cur) {
            std::vector<Chord> bar;
            for (size_t i = 1; i <= w.size(); ++i) {
                if (i == w.size() || w[i] == "|") {
                    if (bar.empty()) throw SourceError(where + ": empty bar in harmony");
                    cur->harmony.push_back(bar);
                    bar.clear();
                } else {
                    bar.push_back(parse_chord(w[i], where));
                }
            }
        } else if (w[0] == "tune" && cur) {
            std::vector<std::pair<int, int>> bar;
            int len = 0;
            for (size_t i = 1; i <= w.size(); ++i) {
                if (i == w.size() || w[i] == "|") {
                    if (len != 16) throw SourceError(where + ": a bar of the tune holds " + std::to_string(len) + " sixteenths, not 16");
                    cur->tune.push_back(bar);
                    bar.clear();
                    len = 0;
                } else {
                    auto colon = w[i].find(':');
                    if (colon == std::string::npos) throw SourceError(where + ": note without length: " + w[i]);
                    std::string name = w[i].substr(0, colon);
                    int l = std::stoi(w[i].substr(colon + 1));
                    int key = name == "r" ? -1 : note_number(name);
                    if (name != "r" && key < 0) throw SourceError(where + ": bad note " + name);
                    bar.push_back({key, l});
                    len += l;
                }
            }
        } else if (w[0] == "form") {
            form.assign(w.begin() + 1, w.end());
        } else {
            throw SourceError(where + ": cannot read '" + lines[n] + "'");
        }
    }
    if (form.empty()) throw SourceError(source.string() + ": no form");

    Track conductor{title, {}}, lead{"melody", {}}, harm{"chords", {}}, low{"bass", {}}, kit{"drums", {}};
    uint32_t us = uint32_t(60000000 / tempo);
    conductor.events.push_back({0, 1, {0xFF, 0x51, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)}});
    conductor.events.push_back({0, 1, {0xFF, 0x58, 4, 2, 24, 8}});
    auto program = [](Track& t, int ch, int prog) { t.events.push_back({0, 1, {uint8_t(0xC0 | ch), uint8_t(prog)}}); };
    program(lead, 0, melody.program);
    program(harm, 1, chords.program);
    program(low, 2, bass.program);
    // A little reverb and a centred mix; the chord part sits a bit to the side. The channel
    // volume (about 8 dB down) leaves the effects room above the music.
    for (auto [t, ch, pan] : {std::tuple{&lead, 0, 64}, {&harm, 1, 44}, {&low, 2, 64}, {&kit, 9, 64}}) {
        t->events.push_back({0, 1, {uint8_t(0xB0 | ch), 7, 80}});
        t->events.push_back({0, 1, {uint8_t(0xB0 | ch), 10, uint8_t(pan)}});
        t->events.push_back({0, 1, {uint8_t(0xB0 | ch), 91, 40}});
    }
    int at = 0;
    for (size_t si = 0; si < form.size(); ++si) {
        auto it = sections.find(form[si]);
        if (it == sections.end()) throw SourceError(source.string() + ": form names unknown section " + form[si]);
        const Section& s = it->second;
        if (s.harmony.size() != s.tune.size())
            throw SourceError(source.string() + ": section " + form[si] + " has " + std::to_string(s.harmony.size()) +
                              " bars of harmony but " + std::to_string(s.tune.size()) + " of tune");
        for (size_t b = 0; b < s.harmony.size(); ++b) {
            int pos = at;
            for (auto [key, len] : s.tune[b]) {
                if (key >= 0) lead.note(0, key, melody.vel, pos, len * kSixteenth - 24);
                pos += len * kSixteenth;
            }
            play_chords(harm, chords, s.harmony[b], at);
            play_bass(low, bass, s.harmony[b], at);
            bool last = si + 1 == form.size() && b + 1 == s.harmony.size();
            play_drums(kit, drums, at, last, si == 0 && b == 0);
            at += kBar;
        }
    }
    if (seconds) *seconds = double(at) / kPpq * 60.0 / tempo;

    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    put32be(out, 6);
    put16be(out, 1);  // format 1
    put16be(out, 5);
    put16be(out, kPpq);
    for (Track* t : {&conductor, &lead, &harm, &low, &kit}) {
        auto chunk = track_chunk(*t, at);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

}  // namespace assetgen
