// Sound descriptions: each "sound NAME" block lists voices that are mixed, freed of any DC
// offset, then normalised to a peak of -3 dBFS (or the block's "level" in dBFS) with short fades
// at both ends.
//
//   level -9
//   tone  wave=square at=0 len=0.15 f=300 to=900 vol=1 attack=0.002 decay=0.08 vib=6 depth=0.02 duty=0.5
//   notes wave=tri at=0 step=0.1 vol=1 decay=0.2 seq=C5,E5,G5,C6:3    (":3" holds a note three steps)
//
// Waves: sine, square, tri, saw, noise. decay is the time constant of the exponential fade
// (0 keeps the level). For noise, f is the rate at which new random values are taken.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "sounds.h"

namespace assetgen {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979;

struct Voice {
    std::string wave = "square";
    double at = 0, len = 0.1, f = 440, to = -1, vol = 1, attack = 0.002, decay = 0, vib = 0, depth = 0, duty = 0.5;
    double lp = 0;  // one-pole low-pass cut-off in Hz, 0 = none
};

double osc(const std::string& wave, double phase, double duty, uint32_t& noise_state, double& held, double& last_phase) {
    double p = phase - std::floor(phase);
    if (wave == "sine") return std::sin(2 * kPi * p);
    if (wave == "square") return p < duty ? 1.0 : -1.0;
    if (wave == "tri") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "noise") {
        if (std::floor(phase) != std::floor(last_phase)) {
            noise_state = noise_state * 1103515245u + 12345u;
            held = double((noise_state >> 8) & 0xFFFF) / 32768.0 - 1.0;
        }
        last_phase = phase;
        return held;
    }
    throw SourceError("unknown wave " + wave);
}

void render(const Voice& v, std::vector<double>& mix, uint32_t seed) {
    int start = int(v.at * kRate), n = int(v.len * kRate);
    if (int(mix.size()) < start + n) mix.resize(size_t(start + n), 0.0);
    double phase = 0, last_phase = -1, held = 0, lp_state = 0;
    uint32_t noise = seed;
    double to = v.to > 0 ? v.to : v.f;
    double lp_a = v.lp > 0 ? 1 - std::exp(-2 * kPi * v.lp / kRate) : 1;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double u = n > 1 ? double(i) / (n - 1) : 0;
        double f = v.f * std::pow(to / v.f, u);
        if (v.vib > 0) f *= 1 + v.depth * std::sin(2 * kPi * v.vib * t);
        phase += f / kRate;
        double s = osc(v.wave, phase, v.duty, noise, held, last_phase);
        lp_state += lp_a * (s - lp_state);
        s = lp_state;
        double env = t < v.attack ? t / v.attack : 1.0;
        if (v.decay > 0) env *= std::exp(-(t - std::min(t, v.attack)) / v.decay);
        double tail = (n - i) / (0.004 * kRate);  // 4 ms release so no voice ends in a click
        if (tail < 1) env *= tail;
        mix[size_t(start + i)] += s * env * v.vol;
    }
}

void parse_kv(Voice& v, const std::string& key, const std::string& val, const std::string& where) {
    auto num = [&] {
        try {
            return std::stod(val);
        } catch (...) {
            throw SourceError(where + ": bad number for " + key);
        }
    };
    if (key == "wave") v.wave = val;
    else if (key == "at") v.at = num();
    else if (key == "len") v.len = num();
    else if (key == "f") v.f = num();
    else if (key == "to") v.to = num();
    else if (key == "vol") v.vol = num();
    else if (key == "attack") v.attack = std::max(1e-4, num());
    else if (key == "decay") v.decay = num();
    else if (key == "vib") v.vib = num();
    else if (key == "depth") v.depth = num();
    else if (key == "duty") v.duty = num();
    else if (key == "lp") v.lp = num();
    else throw SourceError(where + ": unknown setting " + key);
}

std::vector<uint8_t> wave_file(const std::vector<double>& samples) {
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    uint32_t data = uint32_t(samples.size() * 2);
    put32(out, 36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data);
    for (double s : samples) {
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(out, uint32_t(uint16_t(int16_t(v))));
    }
    return out;
}

// Pulse waves of uneven duty carry a DC component that rises and falls with their envelope: a
// low thump at the fades and lost headroom. A gentle high-pass (one pole near 20 Hz) follows
// that slow offset out, and subtracting what mean is left makes the average exactly zero.
void remove_dc(std::vector<double>& mix) {
    const double a = std::exp(-2 * kPi * 20.0 / kRate);
    double prev_in = 0, prev_out = 0;
    for (double& s : mix) {
        double out = a * (prev_out + s - prev_in);
        prev_in = s;
        prev_out = out;
        s = out;
    }
    double mean = 0;
    for (double s : mix) mean += s;
    mean /= double(mix.size());
    for (double& s : mix) s -= mean;
}

std::vector<uint8_t> finish(std::vector<double> mix, double level_db) {
    if (mix.empty()) throw SourceError("a sound is silent");
    remove_dc(mix);
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) throw SourceError("a sound is silent");
    double gain = std::pow(10.0, level_db / 20) / peak;
    size_t fade = size_t(0.003 * kRate);
    for (size_t i = 0; i < mix.size(); ++i) {
        double g = gain;
        if (i < fade) g *= double(i) / fade;
        if (mix.size() - i <= fade) g *= double(mix.size() - 1 - i) / fade;
        mix[i] *= g;
    }
    return wave_file(mix);
}

}  // namespace

int note_number(const std::string& name) {
    if (name.empty()) return -1;
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char l = name[0];
    if (l < 'A' || l > 'G') return -1;
    int n = base[l - 'A'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) n += name[i++] == '#' ? 1 : -1;
    if (i >= name.size()) return -1;
    int octave = 0;
    try {
        octave = std::stoi(name.substr(i));
    } catch (...) {
        return -1;
    }
    return 12 * (octave + 1) + n;
}

std::map<std::string, std::vector<uint8_t>> build_sounds(const fs::path& description) {
    std::map<std::string, std::vector<uint8_t>> out;
    auto lines = split_lines(read_text(description));
    std::string current;
    std::vector<double> mix;
    double level_db = -3;
    uint32_t seed = 1;
    auto flush = [&] {
        if (!current.empty()) out[current] = finish(mix, level_db);
        mix.clear();
        level_db = -3;
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string where = description.filename().string() + ":" + std::to_string(n + 1);
        auto w = split_words(lines[n]);
        if (w.empty()) continue;
        if (w[0] == "sound" && w.size() == 2) {
            flush();
            current = w[1];
            if (out.count(current)) throw SourceError(where + ": sound " + current + " twice");
        } else if (w[0] == "level" && w.size() == 2 && !current.empty()) {
            try {
                level_db = std::stod(w[1]);
            } catch (...) {
                throw SourceError(where + ": bad level " + w[1]);
            }
            if (!(level_db <= 0 && level_db >= -40)) throw SourceError(where + ": level must lie between -40 and 0 dBFS");
        } else if ((w[0] == "tone" || w[0] == "notes") && !current.empty()) {
            Voice v;
            double step = 0.1;
            std::string seq;
            for (size_t i = 1; i < w.size(); ++i) {
                auto eq = w[i].find('=');
                if (eq == std::string::npos) throw SourceError(where + ": expected key=value");
                std::string key = w[i].substr(0, eq), val = w[i].substr(eq + 1);
                if (key == "step") step = std::stod(val);
                else if (key == "seq") seq = val;
                else parse_kv(v, key, val, where);
            }
            if (w[0] == "tone") {
                render(v, mix, seed++);
            } else {
                std::stringstream ss(seq);
                std::string item;
                double t = v.at;
                while (std::getline(ss, item, ',')) {
                    int hold = 1;
                    auto colon = item.find(':');
                    if (colon != std::string::npos) {
                        hold = std::stoi(item.substr(colon + 1));
                        item = item.substr(0, colon);
                    }
                    if (item != "r") {
                        int key = note_number(item);
                        if (key < 0) throw SourceError(where + ": bad note " + item);
                        Voice nv = v;
                        nv.at = t;
                        nv.len = step * hold * 0.95;
                        nv.f = 440.0 * std::pow(2.0, (key - 69) / 12.0);
                        nv.to = -1;
                        render(nv, mix, seed++);
                    }
                    t += step * hold;
                }
            }
        } else {
            throw SourceError(where + ": cannot read '" + lines[n] + "'");
        }
    }
    flush();
    return out;
}

}  // namespace assetgen
