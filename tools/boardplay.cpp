// Plays every layout of the hack boards with the scripted player (default stats, real clicks) and
// prints, per layout and seed, the outcome, the helpers spent, their price and the game time.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.hpp"
#include "engine/recording_audio.hpp"
#include "engine/recording_renderer.hpp"
#include "engine/scripted_platform.hpp"
#include "hacking/shop_upgrades.hpp"
#include "player/board_player.hpp"
#include "shell/globals.hpp"
#include "shell/quenvik.hpp"

namespace {

// Plays each attempt in a game of its own and prints one tab-separated row for it. main reads the
// options, then for every chosen board and layout tries seeds until the drawn room shows that
// pair, hands the running game to a BoardPlayer and prints what comes back. Seeds run on from one
// attempt to the next within a layout, so no two of its attempts use the same one. The exit status
// is 2 for a bad command line and 1 when no data folder or no fitting seed can be had.
constexpr const char* kUsage =
    "usage: boardplay --stage N [--board easy|middle|hard|all] [--layout L] [--seeds N] [--fps 30|60]\n"
    "                 [--alone] [--switch N] [--switch2 N] [--replay] [--limit S] [--buy VIRUS:SLOT:N ...]\n"
    "  --stage N    story stage the towers take their strength from (contacts, or replay with --replay)\n"
    "  --board B    which board (default all)\n"
    "  --layout L   only this layout\n"
    "  --seeds N    attempts per layout (default 3)\n"
    "  --fps F      frames per second (default 30)\n"
    "  --alone      send the red virus alone\n"
    "  --switch N   presses of the space key before sending (the first switcher)\n"
    "  --switch2 N  presses of the enter key before sending (the second switcher)\n"
    "  --limit S    game seconds an attempt may take before it counts as a timeout (default 1200)\n"
    "  --buy V:S:N  buys N upgrades first, as the shop does: V yellow|blue|red, S firmware|software|adware\n";

// links is the value put into the globals to reach this board, and sprite is what the drawn frame
// must show to prove it was reached. layouts is a count, so valid numbers run from 0 to layouts -
// 1.
struct Board {
    const char* name;
    const char* sprite;
    double links;
    int layouts;
};
constexpr Board kBoards[] = {{"easy", "spr_easy_path_one", 1, 8},
                             {"middle", "spr_easy_path_different", 4, 8},
                             {"hard", "spr_hard_path", 9, 7}};

struct TempDir {
    std::string path;
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "boardplay-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a buffer it may change. On
        // failure path stays empty, which callers have to test.
        if (mkdtemp(t.data())) path = t + "/";
    }
    ~TempDir() {
        // The error_code form does not report a failed removal by throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

struct Purchase {
    int page;
    quenvik::UpgradeSlot slot;
    int count;
};

// "yellow:software:3" -> the shop page of the yellow virus, its software slot, three purchases.
bool parse_purchase(std::string_view text, Purchase& out) {
    // First and last colon: in "yellow:software:3" they are at 6 and 15, which gives an
    // eight-letter slot from 7 and the count from 16. With a single colon both are equal and the
    // text is refused; a third one ends up in the slot name, which then matches nothing.
    const size_t a = text.find(':'), b = text.rfind(':');
    if (a == std::string_view::npos || a == b) return false;
    const std::string_view virus = text.substr(0, a), slot = text.substr(a + 1, b - a - 1);
    // Copied into a string because strtol needs a terminated one.
    const std::string count(text.substr(b + 1));
    constexpr std::string_view kViruses[] = {"yellow", "blue", "red"};
    // Stays -1 for an unknown virus, which the final check refuses.
    out.page = -1;
    for (int i = 0; i < 3; ++i)
        if (virus == kViruses[i]) out.page = quenvik::kFirstUpgradePage + i;
    if (slot == "firmware") out.slot = quenvik::UpgradeSlot::Firmware;
    else if (slot == "software") out.slot = quenvik::UpgradeSlot::Software;
    else if (slot == "adware") out.slot = quenvik::UpgradeSlot::Adware;
    else return false;
    char* end = nullptr;
    out.count = static_cast<int>(std::strtol(count.c_str(), &end, 10));
    // Also refuses trailing characters, a negative count and a slot this virus does not have. A
    // count of 0 passes and buys nothing. out may be half filled when the result is false.
    return out.page >= 0 && !count.empty() && !*end && out.count >= 0 && quenvik::has_upgrade(out.page, out.slot);
}

bool whole(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    // Refuses an empty text and anything after the digits, such as "3x". A minus sign passes, so
    // ranges are left to main.
    if (!*s || *end) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // -1 stands for not given: for the stage the range check below then fails, which makes the
    // option required, and for the layout it means every one.
    int stage = -1, layout_only = -1, seeds = 3, fps = 30, presses = 0, presses2 = 0, limit = 1200;
    bool alone = false, replay = false;
    std::string which = "all";
    std::vector<Purchase> purchases;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Consumes the argument after the option and moves i past it, so the loop continues with
        // the next option. The message is printed before i moves and so still names the option.
        auto value = [&](int& out) {
            if (i + 1 >= argc || !whole(argv[i + 1], out)) {
                std::fprintf(stderr, "boardplay: %s takes a whole number\n%s", argv[i], kUsage);
                std::exit(2);
            }
            ++i;
        };
        if (a == "--stage") value(stage);
        else if (a == "--layout") value(layout_only);
        else if (a == "--seeds") value(seeds);
        else if (a == "--fps") value(fps);
        else if (a == "--switch") value(presses);
        else if (a == "--switch2") value(presses2);
        else if (a == "--limit") value(limit);
        else if (a == "--alone") alone = true;
        else if (a == "--replay") replay = true;
        else if (a == "--board" && i + 1 < argc) which = argv[++i];
        else if (a == "--buy" && i + 1 < argc) {
            Purchase p{};
            if (!parse_purchase(argv[i + 1], p)) {
                std::fprintf(stderr, "boardplay: no upgrade \"%s\"\n%s", argv[i + 1], kUsage);
                return 2;
            }
            // Repeated --buy options add up and are bought in the order given.
            purchases.push_back(p);
            ++i;
        }
        else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            // A --board or --buy with nothing after it also ends here, since its branch asks for a
            // following argument.
            std::fprintf(stderr, "boardplay: unknown option \"%s\"\n%s", argv[i], kUsage);
            return 2;
        }
    }
    if (stage < 0 || stage > 10 || (fps != 30 && fps != 60) || seeds < 1 || limit < 1) {
        std::fprintf(stderr, "boardplay: needs --stage 0-10, --fps 30 or 60, --seeds and --limit 1 or more\n%s", kUsage);
        return 2;
    }
    // The final 0 keeps a driver the user has already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Each attempt gets a game of its own, with a fresh data folder: what one attempt saved or left
    // running must not change the next one's figures.
    struct Session {
        // Members are destroyed in reverse order: the game goes before the backends it was given,
        // and the folder goes last.
        TempDir data;
        engine::RecordingRenderer renderer;
        engine::RecordingAudio audio;
        engine::ScriptedPlatform platform;
        engine::FakeClock clock;
        std::unique_ptr<engine::Game> game;
    };
    double upgrades_price = 0;
    auto new_session = [&]() -> std::unique_ptr<Session> {
        auto s = std::make_unique<Session>();
        // Callers have to test for null, which means that no folder could be made.
        if (s->data.path.empty()) return nullptr;
        s->platform.data_dir = s->data.path;
        s->game = quenvik::make_game(engine::Backends{s->renderer, s->audio, s->platform, s->clock}, 1);
        s->game->set_game_speed(fps);
        // The upgrades are saved stats: bought first, as the shop does, with what they cost.
        if (!purchases.empty()) {
            s->game->start();
            double& balance = quenvik::globals(*s->game).dizozevu;
            // A reference into the running game, so the assignments below change the player's real
            // balance.
            const double kept = balance;
            // Every session repeats the purchases, so without the reset the total would grow with
            // each attempt.
            upgrades_price = 0;
            for (const Purchase& p : purchases)
                for (int n = 0; n < p.count; ++n) {
                    // Refilled before each purchase, so that money never stops one. The price is
                    // read before buying, because it is the price of that purchase which has to be
                    // summed.
                    balance = 1e12;
                    upgrades_price += quenvik::upgrade_price(*s->game, p.page, p.slot);
                    quenvik::buy_upgrade(*s->game, p.page, p.slot);
                }
            // The attempt starts with the balance the game began with; the cost of the upgrades
            // appears only in the line above the table.
            balance = kept;
        }
        return s;
    };
    if (!purchases.empty()) {
        // A session made only to learn the price before the table starts; it is dropped at once,
        // along with its folder.
        if (!new_session()) {
            std::fprintf(stderr, "boardplay: cannot make a temporary data folder\n");
            return 1;
        }
        std::printf("# upgrades bought for %.0f Dz\n", upgrades_price);
    }

    std::printf("board\tlayout\tseed\tresult\tyellow\tblue\tprice\tseconds\n");
    int boards_seen = 0;
    for (const Board& b : kBoards) {
        if (which != "all" && which != b.name) continue;
        ++boards_seen;
        for (int layout = 0; layout < b.layouts; ++layout) {
            if (layout_only >= 0 && layout != layout_only) continue;
            // Outside the attempt loop, so each attempt looks on from where the last one stopped;
            // every layout begins at 1 again.
            uint64_t seed = 1;
            for (int attempt = 0; attempt < seeds; ++attempt) {
                const std::unique_ptr<Session> session = new_session();
                if (!session) {
                    std::fprintf(stderr, "boardplay: cannot make a temporary data folder\n");
                    return 1;
                }
                engine::Game* game = session->game.get();
                engine::RecordingRenderer& renderer = session->renderer;
                // The board and its layout follow the seed: take the next seed that gives this one.
                bool found = false;
                // The increment still runs after a match: if seed 5 fits, the loop ends with 6,
                // the row prints seed - 1 = 5, and the next attempt starts at 6.
                for (; seed < 100000 && !found; ++seed) {
                    game->start();
                    auto& gl = quenvik::globals(*game);
                    gl.links = b.links;
                    // With --stage 4 the contacts are 4 and replay is 0; with --replay added the
                    // contacts are 10 and replay is 4.
                    gl.contacts = replay ? 10 : stage;
                    gl.call = replay ? 1 : 0;
                    gl.replay = replay ? stage : 0;
                    gl.intro.reset();
                    gl.shootVirus = alone ? 0 : 500;
                    gl.wallVirus = alone ? 0 : 500;
                    // Seeded right before the room is entered, so that the choice made there
                    // depends on this seed alone.
                    game->random().seed(seed);
                    game->goto_room("cryptonic");
                    game->frame();
                    game->frame();  // the room's first drawn frame
                    const player::BoardView v = player::BoardView::read(renderer);
                    // Judged by what was drawn; both the board's sprite and the layout have to
                    // fit.
                    found = v.board == b.sprite && v.layout == layout;
                }
                if (!found) {
                    std::fprintf(stderr, "boardplay: no seed gives %s layout %d\n", b.name, layout);
                    return 1;
                }
                // Takes over the game as the search left it, with the wanted board on screen.
                player::BoardPlayer p(*game, renderer);
                player::BoardOptions o;
                o.use_helpers = !alone;
                o.max_seconds = limit;
                o.first_switch_presses = presses;
                o.second_switch_presses = presses2;
                const player::BoardResult r = p.play(o);
                // A result that is neither won nor lost is a timeout: the limit in game seconds
                // ran out.
                std::printf("%s\t%d\t%llu\t%s\t%d\t%d\t%.0f\t%.1f\n", b.name, layout,
                            static_cast<unsigned long long>(seed - 1), r.won ? "won" : r.lost ? "lost" : "timeout",
                            r.yellows, r.blues, r.price, r.seconds);
                // Shows each row as soon as its attempt ends, even when the output goes to a pipe
                // or a file.
                std::fflush(stdout);
            }
        }
    }
    // Counts matching names, not printed rows: an unknown board is an error, while a layout number
    // the board does not have leaves just the header.
    if (boards_seen == 0) {
        std::fprintf(stderr, "boardplay: no board \"%s\"\n%s", which.c_str(), kUsage);
        return 2;
    }
    return 0;
}
