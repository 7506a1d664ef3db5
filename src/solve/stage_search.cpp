#include "solve/stage_search.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <queue>
#include <vector>

#include "play/play_types.h"
#include "solve/game_snapshot.h"
#include "solve/goal_distance.h"
#include "solve/key_counts.h"
#include "solve/solve_game.h"
#include "stage/stage_types.h"

namespace solve {
namespace {

// One held-key combination and how many frames it is held.
struct Action {
    uint8_t keys;
    uint16_t frames;
};

// Frames a combination of the basic alphabet is held (a tenth of a second): short enough to
// time a jump off a ledge to a few pixels, long enough that a run across a stage is a couple
// of hundred choices and that a search gets past a place before it has tried every pixel.
constexpr uint16_t HOLD_FRAMES = 6;

// Walking and jumping: nothing, left, right, each of those two dashing, all with and without
// the jump key; and the fire key held while standing, which shoots on its release.
constexpr Action BASIC_ACTIONS[] = {
    {HOLD_RIGHT | HOLD_DASH, HOLD_FRAMES},
    {HOLD_RIGHT | HOLD_DASH | HOLD_JUMP, HOLD_FRAMES},
    {HOLD_RIGHT, HOLD_FRAMES},
    {HOLD_RIGHT | HOLD_JUMP, HOLD_FRAMES},
    {0, HOLD_FRAMES},
    {HOLD_JUMP, HOLD_FRAMES},
    {HOLD_LEFT, HOLD_FRAMES},
    {HOLD_LEFT | HOLD_JUMP, HOLD_FRAMES},
    {HOLD_LEFT | HOLD_DASH, HOLD_FRAMES},
    {HOLD_LEFT | HOLD_DASH | HOLD_JUMP, HOLD_FRAMES},
    {HOLD_FIRE, HOLD_FRAMES},
};
constexpr int BASIC_COUNT = sizeof BASIC_ACTIONS / sizeof BASIC_ACTIONS[0];

// Charging while standing: the fire key held until the charge reaches level 2 (51 + 101
// frames) or level 4 (354 frames), so that its release fires a shot that big. Tried only
// from places the search keeps coming back to, where walking and jumping got no further.
constexpr Action CHARGE_ACTIONS[] = {
    {HOLD_FIRE, 153},
    {HOLD_FIRE, 355},
};
constexpr int CHARGE_COUNT = sizeof CHARGE_ACTIONS / sizeof CHARGE_ACTIONS[0];
constexpr int CHARGE_AFTER_VISITS = 4;

// Whether the stage has blocks that a shot can take away.
bool shots_can_open = true;

const Action& action_of(int index)
{
    return index < BASIC_COUNT ? BASIC_ACTIONS[index] : CHARGE_ACTIONS[index - BASIC_COUNT];
}

struct Node {
    int32_t parent;
    uint8_t action;
    uint16_t frames;  // frames the action ran (fewer than it holds when the goal came first)
    int32_t spent;  // frames from the stage's start
};

uint64_t mix(uint64_t h, uint64_t v)
{
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// What tells two states apart for the search: where the character is, to 2^grain pixels, how it
// moves, what it holds, and what has changed on the map and among the enemies. The enemies'
// places and the clocks are left out, so waiting on the spot is not a new state.
uint64_t state_key(const Snapshot& s, int grain)
{
    const SnapshotHead& h = snapshot_head(s);
    const PlayerRecord& p = h.players[h.cur_player];
    uint64_t k = 0;
    k = mix(k, static_cast<uint32_t>(h.scroll_x >> grain));
    k = mix(k, static_cast<uint32_t>(p.y >> grain));
    // Walking and running last one frame and are set again by the keys, so of the action
    // only a jump or a shot in progress carries on; of the keys only those whose presses and
    // releases count (the directions are read as they are).
    const uint64_t action = p.action == ACTION_JUMP ? 1 : p.action == ACTION_SHOOT ? 2
                                                                                   : 0;
    const uint64_t keys = h.held_keys & (HOLD_JUMP | HOLD_DASH | HOLD_FIRE);
    k = mix(k, static_cast<uint32_t>(p.jump_phase) | static_cast<uint64_t>(p.jump_power) << 16 | action << 32 |
                   static_cast<uint64_t>(p.anim == 3) << 40 | keys << 48);
    k = mix(k, static_cast<uint64_t>(p.on_ground) | p.wall_left << 1 | p.wall_right << 2 | p.facing << 3 |
                   p.speed << 4 | p.hurt << 8 | p.can_charge << 9 | p.charge << 10 |
                   static_cast<uint64_t>(p.charge_count >> 4) << 16 | static_cast<uint64_t>(h.cur_player) << 40);
    k = mix(k, snapshot_map_hash(s));
    k = mix(k, snapshot_enemy_hash(s));
    return k;
}

// A coarser key for the search that is to run out of states on a stage without a way: the
// place to 16 pixels, the jump to 8 phases, and of the rest only what decides where the
// character can still get (the jump and fire keys held, the dash, the charge, the hurt
// period, the map and the enemies left).
uint64_t proof_key(const Snapshot& s)
{
    const SnapshotHead& h = snapshot_head(s);
    const PlayerRecord& p = h.players[h.cur_player];
    uint64_t k = 0;
    k = mix(k, static_cast<uint32_t>(h.scroll_x >> 4));
    k = mix(k, static_cast<uint32_t>(p.y >> 4));
    const uint64_t keys = h.held_keys & (HOLD_JUMP | HOLD_FIRE);
    k = mix(k, static_cast<uint32_t>(p.jump_phase >> 3) | static_cast<uint64_t>(p.jump_power) << 16 | keys << 32 |
                   static_cast<uint64_t>(p.on_ground) << 40 | static_cast<uint64_t>(p.speed) << 44 |
                   static_cast<uint64_t>(p.charge) << 48 | static_cast<uint64_t>(p.can_charge) << 52 |
                   static_cast<uint64_t>(p.hurt) << 56);
    k = mix(k, snapshot_map_hash(s));
    k = mix(k, snapshot_enemy_hash(s));
    return k;
}

// The 32 x 32 place, with the map as it is, that visits are counted for.
uint64_t place_key(const Snapshot& s)
{
    const SnapshotHead& h = snapshot_head(s);
    const PlayerRecord& p = h.players[h.cur_player];
    const int32_t x = PLAYER_SCREEN_X - h.scroll_x;
    uint64_t k = mix(0, static_cast<uint32_t>(x >> 5) | static_cast<uint64_t>(static_cast<uint32_t>(p.y >> 5)) << 32);
    return mix(k, snapshot_map_hash(s));
}

struct Entry {
    double priority;
    int32_t node;
    bool operator<(const Entry& o) const { return priority > o.priority; }  // least first
};

// One way of searching: how finely places are told apart (2^grain pixels) and the weights of
// its priority, in frames: a frame already spent counts `spent`, a frame of running still
// needed counts fully, each earlier visit of the same 32 x 32 place counts `visit`.
struct Style {
    int grain;  // -1 for the coarse key of the proof
    double spent;
    double visit;
};

uint64_t key_of(const Snapshot& s, const Style& style)
{
    return style.grain < 0 ? proof_key(s) : state_key(s, style.grain);
}

// Searches of this kind have a long tail: the same stage can take a thousand times longer
// with one set of weights than with another, and which set is quick differs from stage to
// stage. So several searches take turns, each with an equal share of the frames, and the
// first run found ends them all. The first one, with the coarse key, is there to run out: once
// it has tried everything it can tell apart, and the others have had half as many frames
// again each without finding a way, the stage is reported as unfinishable.
constexpr Style STYLES[] = {
    {-1, 0.0, 12.0},
    {0, 0.1, 12.0},
    {1, 0.25, 12.0},
    {2, 0.1, 12.0},
    {3, 0.25, 12.0},
};

// Runs a way of searching may have refused before it stops.
constexpr int REFUSALS_A_STYLE = 3;

// A hit point lost counts as this many frames.
constexpr double HURT_WEIGHT = 0.5;
// The character's best speed, pixels a frame: the estimate of frames still needed.
constexpr double RUN_SPEED = 3.0;

// What the searches share: the frames spent, the place nearest the goal and the run found.
struct Shared {
    const SearchOptions& options;
    SearchResult result;
    int32_t best_distance = INT32_MAX;
    int64_t reported = 0;

    bool over_budget() const { return result.frames_searched >= options.budget_frames; }

    // Keeps the place nearest the goal reached so far.
    void note_place()
    {
        const int32_t x = player_world_x();
        const int32_t y = player_world_y();
        const int32_t d = goal_distance(x, y);
        if (d < best_distance) {
            best_distance = d;
            result.furthest_x = x;
            result.furthest_y = y;
        }
    }

    void count_frame()
    {
        ++result.frames_searched;
        if (options.progress && result.frames_searched - reported >= 2048) {
            reported = result.frames_searched;
            options.progress(result.frames_searched);
        }
    }
};

class Search {
public:
    Search(const Style& style, Shared& shared, const Snapshot& root) : style_(style), shared_(shared)
    {
        nodes_.push_back({-1, 0, 0, 0});
        snaps_.push_back(root);
        seen_.insert(key_of(snaps_[0], style_));
        open_.push({priority(0), 0});
    }

    int64_t frames() const { return frames_; }
    bool exhausted() const { return open_.empty(); }
    // Counts a run of this way of searching refused; how many have been.
    int refuse() { return ++refused_; }
    // Stops this way of searching.
    void retire()
    {
        open_ = {};
        retired_ = true;
    }
    bool retired() const { return retired_; }

    // Goes on from the best open node; true when that reached the goal.
    bool step()
    {
        while (!open_.empty()) {
            const Entry top = open_.top();
            open_.pop();
            // Visits counted since the entry went in may have made it worse than the next.
            const double now = priority(top.node);
            if (now > top.priority + 1e-9 && !open_.empty() && now > open_.top().priority) {
                open_.push({now, top.node});
                continue;
            }
            return expand(top.node);
        }
        return false;
    }

private:
    double priority(int32_t node)
    {
        const Snapshot& s = snaps_[node];
        const SnapshotHead& h = snapshot_head(s);
        const PlayerRecord& p = h.players[h.cur_player];
        const int32_t x = PLAYER_SCREEN_X - h.scroll_x;
        const double still = goal_distance(x, p.y) / RUN_SPEED;
        const int visited = visits_.count_of(place_key(s));
        return still + style_.spent * nodes_[node].spent + style_.visit * visited +
               HURT_WEIGHT * (PLAYER_MAX_HP - p.hp);
    }

    // Tries every action from `node`; true when one of them reached the goal.
    bool expand(int32_t node)
    {
        Snapshot parent = std::move(snaps_[node]);
        snaps_[node] = Snapshot{};
        const uint64_t place = place_key(parent);
        const int visited = visits_[place]++;
        // Shots only open a way through breakable and stink blocks; without any, firing is
        // left out (the fire tap is the last of the basic actions).
        const int count = !shots_can_open ? BASIC_COUNT - 1
                                          : BASIC_COUNT + (visited >= CHARGE_AFTER_VISITS ? CHARGE_COUNT : 0);
        for (int a = 0; a < count && !shared_.over_budget(); ++a) {
            const Action& action = action_of(a);
            snapshot_restore(parent);
            hold_keys(action.keys);
            Standing standing = Standing::playing;
            uint16_t ran = 0;
            while (ran < action.frames && standing == Standing::playing) {
                run_frame();
                ++ran;
                ++frames_;
                shared_.count_frame();
                standing = solve::standing();
                if (standing != Standing::lost) shared_.note_place();
            }
            if (standing == Standing::lost) continue;
            const Node child{node, static_cast<uint8_t>(a), ran, nodes_[node].spent + ran};
            if (standing == Standing::goal) {
                // Kept beside the others (a refused run lets the search go on), never opened.
                nodes_.push_back(child);
                snaps_.emplace_back();
                finish(static_cast<int32_t>(nodes_.size()) - 1);
                return true;
            }
            Snapshot snap;
            snapshot_take(snap);
            if (!seen_.insert(key_of(snap, style_))) continue;
            nodes_.push_back(child);
            snaps_.push_back(std::move(snap));
            const int32_t id = static_cast<int32_t>(nodes_.size()) - 1;
            open_.push({priority(id), id});
        }
        return false;
    }

    // The keys of every frame from the start to `last`.
    void finish(int32_t last)
    {
        std::vector<int32_t> path;
        for (int32_t n = last; n > 0; n = nodes_[n].parent) path.push_back(n);
        std::reverse(path.begin(), path.end());
        std::vector<uint8_t>& keys = shared_.result.frame_keys;
        for (int32_t n : path) {
            const Action& action = action_of(nodes_[n].action);
            keys.insert(keys.end(), nodes_[n].frames, action.keys);
        }
    }

    const Style& style_;
    Shared& shared_;
    bool retired_ = false;
    int refused_ = 0;
    int64_t frames_ = 0;
    std::vector<Node> nodes_;
    std::vector<Snapshot> snaps_;
    std::priority_queue<Entry> open_;
    KeyCounts seen_;
    KeyCounts visits_;
};

}  // namespace

int32_t player_world_x() { return PLAYER_SCREEN_X - scroll_x; }
int32_t player_world_y() { return players[cur_player].y; }

SearchResult search_stage(const SearchOptions& options)
{
    goal_distance_begin();
    snapshot_begin_stage();
    shots_can_open = false;
    for (const MapObj& o : map_objs[current_stage])
        if (o.home_kind == OBJ_BREAKABLE || o.home_kind == OBJ_STINK) shots_can_open = true;
    hold_keys(0);
    Snapshot root;
    snapshot_take(root);
    Shared shared{options, {}};
    shared.note_place();

    std::vector<std::unique_ptr<Search>> searches;
    for (const Style& style : STYLES) searches.push_back(std::make_unique<Search>(style, shared, root));
    // Shut in by blocks that stay (or with no goal at all): no way to search for.
    if (goal_distance_is_far(player_world_x(), player_world_y())) {
        shared.result.outcome = SearchResult::Outcome::exhausted;
        return shared.result;
    }
    Search& proof = *searches.front();
    std::vector<uint8_t> refused_keys;
    // Once a run is refused, the others get three times as many frames again as it took to
    // find it.
    int64_t give_up_at = INT64_MAX;
    for (;;) {
        if (shared.result.frames_searched >= give_up_at) break;
        if (shared.over_budget()) {
            shared.result.outcome = SearchResult::Outcome::budget;
            break;
        }
        // The search that has had the fewest frames goes on; once the proof has run out, the
        // others go on until they have had half as many frames again as it had.
        Search* next = nullptr;
        for (auto& s : searches)
            if (!s->exhausted() && (next == nullptr || s->frames() < next->frames())) next = s.get();
        if (next == nullptr || (proof.exhausted() && !proof.retired() && 2 * next->frames() >= 3 * proof.frames())) {
            shared.result.outcome = SearchResult::Outcome::exhausted;
            break;
        }
        if (next->step()) {
            if (!options.accept || options.accept(shared.result.frame_keys)) {
                shared.result.outcome = SearchResult::Outcome::finished;
                break;
            }
            // Refused: this way of searching goes on for another run from where it stands, up
            // to a few; the others go on too.
            if (shared.result.refused++ == 0) give_up_at = 4 * shared.result.frames_searched;
            refused_keys = std::move(shared.result.frame_keys);
            shared.result.frame_keys.clear();
            if (next->refuse() >= REFUSALS_A_STYLE) next->retire();
            if (std::all_of(searches.begin(), searches.end(), [](const auto& s) { return s->exhausted(); })) {
                shared.result.outcome = SearchResult::Outcome::finished;
                break;
            }
        }
    }
    // A run was found but none taken: the last one found stands.
    if (shared.result.refused > 0 && shared.result.outcome != SearchResult::Outcome::finished) {
        shared.result.outcome = SearchResult::Outcome::finished;
    }
    if (shared.result.outcome == SearchResult::Outcome::finished && shared.result.frame_keys.empty())
        shared.result.frame_keys = std::move(refused_keys);
    snapshot_restore(root);
    return shared.result;
}

}  // namespace solve
