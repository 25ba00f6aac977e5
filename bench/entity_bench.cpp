// Simulation cost of a busy room: 5,000 entities, each with a step handler, one frame at a time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "assets/asset_ids.hpp"
#include "bench_counters.hpp"
#include "engine/game.hpp"
#include "engine/particles.hpp"
#include "engine/recording_audio.hpp"
#include "engine/recording_renderer.hpp"
#include "engine/scripted_platform.hpp"

namespace {

// Builds whole games in memory on a fake clock, recording audio and a scripted platform, fills
// their single room with small test entities and times the frames the runtime then runs. Scene
// holds the usual crowd of movers behind a null or recording renderer, while BumperRoom starts
// empty in a size the caller picks and is filled through add. Setup happens before the timing loop
// in both, so only frames, look-ups or particle calls are measured. The collision benchmarks hand
// their filled room to time_bumper_frames, which settles it, runs it and turns the totals into
// figures per entity.
constexpr int kEntities = 5000;

class obj_bench_mover : public engine::Entity {
    ENGINE_ENTITY(obj_bench_mover)
public:
    double vx = 1;
    void on_create() override { sprite = &spr::spr_test_square; }
    void on_step() override {
        x += vx;
        // The speed never changes size, so the step after a turn brings the entity back inside. At
        // half a pixel past the right edge vx becomes -1 and the next x is half a pixel before it,
        // so it can't flip back and forth outside.
        if (x < 0 || x > engine::kCanvasWidth) vx = -vx;
        depth = y;  // the draw order changes every frame, as it does for dragged windows
    }
};

// One of these is put among the movers as the needle for the typed look-up. It sets no sprite and
// draws nothing.
class obj_bench_counter : public engine::Entity {
    ENGINE_ENTITY(obj_bench_counter)
public:
    int n = 0;
    void on_step() override { ++n; }
    void on_draw() override {}
};

// Takes every draw and does nothing, so the figure is the runtime's own cost.
class NullRenderer final : public engine::Renderer {
public:
    void begin_frame(engine::Color) override {}
    void begin_overlay() override {}
    void end_frame() override {}
    void set_view(double, double, double, double) override {}
    void sprite(const engine::SpriteDef&, int, double, double, double, double, double, engine::Color,
                double) override {
        ++draws;
    }
    void sprite_part(const engine::SpriteDef&, int, double, double, double, double, double, double, double, double,
                     engine::Color, double) override {}
    void rect(double, double, double, double, engine::Color, double, bool) override {}
    void line(double, double, double, double, double, engine::Color, double) override {}
    void circle(double, double, double, engine::Color, double, bool) override { ++draws; }
    void text(double, double, std::string_view, const engine::TextStyle&) override {}
    double text_width(const engine::FontDef&, std::string_view, double) override { return 0; }
    double text_height(const engine::FontDef&, std::string_view, double) override { return 0; }
    // Every surface gets the same id, and surface_exists confirms any id, so code that checks its
    // surface before use doesn't create it again each frame.
    engine::SurfaceId create_surface(int, int) override { return 1; }
    bool surface_exists(engine::SurfaceId) override { return true; }
    void free_surface(engine::SurfaceId) override {}
    void set_target(engine::SurfaceId) override {}
    void reset_target() override {}
    void clear(engine::Color, double) override {}
    void draw_surface(engine::SurfaceId, double, double, double, double, engine::Color, double) override {}
    void draw_application_surface(double, double, double, double) override {}
    void lose_surfaces() override {}
    void set_blend(engine::BlendMode) override {}
    void set_blend_ext(engine::BlendFactor, engine::BlendFactor) override {}
    void set_shader(engine::ShaderKind, const engine::ShaderParams&) override {}
    void reset_shader() override {}
    void set_filtering(bool) override {}
    bool filtering() const override { return true; }
    void set_application_size(int, int) override {}
    // The size stays the canvas size whatever set_application_size was given, since that call is
    // ignored.
    int application_width() const override { return engine::kCanvasWidth; }
    int application_height() const override { return engine::kCanvasHeight; }
    void set_overlay_size(int, int) override {}
    void flush_textures() override {}
    long long draws = 0;
};

// None still runs on the null renderer but makes the movers invisible. Null and Recording leave
// them visible and differ only in the renderer that takes the calls.
enum class Drawing { None, Null, Recording };

struct Scene {
    explicit Scene(Drawing d) : drawing(d) {
        // The two renderers are unrelated types, so one branch has to be cast to the base for the
        // conditional to yield a common reference. Without the cast it doesn't compile.
        engine::Renderer& r = d == Drawing::Recording ? static_cast<engine::Renderer&>(recording) : null;
        engine::RoomDef room;
        room.name = "bench";
        game = std::make_unique<engine::Game>(engine::Backends{r, audio, platform, clock}, game_assets(),
                                              std::vector<engine::RoomDef>{room});
        game->start();
        auto& rnd = game->random();
        for (int i = 0; i < kEntities; ++i) {
            auto& e = game->create<obj_bench_mover>(rnd.random(engine::kCanvasWidth),
                                                    rnd.random(engine::kCanvasHeight));
            e.visible = d != Drawing::None;
        }
        // One frame runs here so that the work of the first frame with a full room stays out of
        // the measurement.
        game->frame();
    }
    Drawing drawing;
    engine::FakeClock clock;
    engine::RecordingRenderer recording;
    NullRenderer null;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    // Declared last, so it is destroyed first, while the renderers, audio, platform and clock it
    // was built on still exist. Keep it below them.
    std::unique_ptr<engine::Game> game;
};

// One benchmark iteration is one game frame, so the reported time is the cost of a frame for the
// whole room, not for one entity.
void run_frames(benchmark::State& state, Drawing d) {
    Scene scene(d);
    for (auto _ : state) scene.game->frame();
    state.counters["entities"] = static_cast<double>(scene.game->instance_count());
}

void BM_Frame5000_NoDrawing(benchmark::State& s) { run_frames(s, Drawing::None); }
void BM_Frame5000_DrawToNull(benchmark::State& s) { run_frames(s, Drawing::Null); }
void BM_Frame5000_RecordingRenderer(benchmark::State& s) { run_frames(s, Drawing::Recording); }
BENCHMARK(BM_Frame5000_NoDrawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame5000_DrawToNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame5000_RecordingRenderer)->Unit(benchmark::kMicrosecond);

// Typed look-ups as game code does them every frame, over a full room.
void BM_FindAmong5000(benchmark::State& state) {
    Scene scene(Drawing::None);
    scene.game->create<obj_bench_counter>(0, 0);
    // DoNotOptimize makes the result count as used. Otherwise the compiler could drop a look-up
    // whose answer nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(scene.game->find<obj_bench_counter>());
}
BENCHMARK(BM_FindAmong5000)->Unit(benchmark::kMicrosecond);

void BM_CountAmong5000(benchmark::State& state) {
    Scene scene(Drawing::None);
    for (auto _ : state) benchmark::DoNotOptimize(scene.game->count<obj_bench_mover>());
}
BENCHMARK(BM_CountAmong5000)->Unit(benchmark::kMicrosecond);

// A particle-heavy frame: 5,000 live particles updated and drawn.
void BM_Particles5000(benchmark::State& state) {
    Scene scene(Drawing::None);
    engine::ParticleType t;
    // Equal limits give each particle the same life of 1,073,741,824, far beyond the updates a run
    // makes, so the number alive doesn't sink while it is being timed.
    t.life_min = t.life_max = 1 << 30;
    t.speed_min = 0.5, t.speed_max = 2;
    t.size_incr = 0;
    auto& sys = scene.game->create_particle_system(0);
    sys.create(512, 384, t, 5000, scene.game->random());
    for (auto _ : state) {
        // The system is updated and drawn directly and no game frame runs in the loop, so the
        // movers in the scene add nothing to the time.
        sys.update(scene.game->random());
        sys.draw(scene.null);
    }
}
BENCHMARK(BM_Particles5000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A hack-board-like frame: of 5,000 boxed entities, 300 (shots, viruses) ask for collision events.
class obj_bench_shot : public engine::Entity {
    ENGINE_ENTITY(obj_bench_shot)
public:
    int hits = 0;
    void on_create() override {
        sprite = &spr::spr_test_square;
        collision_events = true;
    }
    void on_collision(engine::Entity&) override { ++hits; }
};

void BM_Collisions300Among5000(benchmark::State& state) {
    Scene scene(Drawing::None);
    auto& rnd = scene.game->random();
    // The shots come on top of the scene's movers, which makes 5,300 entities. Only these 300 set
    // collision_events, and having no step handler they stay put while the movers pass over them.
    for (int i = 0; i < 300; ++i) {
        auto& s = scene.game->create<obj_bench_shot>(rnd.random(engine::kCanvasWidth), rnd.random(engine::kCanvasHeight));
        s.visible = false;
    }
    for (auto _ : state) scene.game->frame();
}
BENCHMARK(BM_Collisions300Among5000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Every entity moves and asks for collision events, at the density of 5,000 in a 1024x768 room:
// the room grows with the count, so a linear runtime keeps the time per entity flat.
class obj_bench_bumper : public engine::Entity {
    ENGINE_ENTITY(obj_bench_bumper)
public:
    double vx = 1;
    double left = 0, right = -1;  // where it turns; right < left: the room's walls
    long hits = 0;
    void on_create() override {
        sprite = &spr::spr_test_square;
        collision_events = true;
        visible = false;
    }
    void on_step() override {
        x += vx;
        // The defaults 0 and -1 have right below left, which selects the room's width, read anew
        // each step. An island sets both ends, for instance 1088 and 2112, and the entity turns
        // there instead.
        const double r = right < left ? game().room_width() : right;
        if (x < left || x > r) vx = -vx;
    }
    void on_collision(engine::Entity&) override { ++hits; }
};

// Walks every bumper, so it is called only before and after the timed loop, never inside it.
long total_hits(engine::Game& game) {
    long n = 0;
    for (auto* e : game.all<obj_bench_bumper>()) n += e->hits;
    return n;
}

// Frames of a room of bumpers after a few to settle: time and meetings per entity.
void time_bumper_frames(benchmark::State& state, engine::Game& game, int n) {
    for (int i = 0; i < 5; ++i) game.frame();
    // Taken after the settling frames, so their collisions are subtracted from the total at the
    // end.
    const long hits_before = total_hits(game);
    long allocations = 0;
    double total_ns = 0;
    for (auto _ : state) {
        // The allocation counter is read before the clock starts and again after it has stopped,
        // so reading it isn't part of the measured time.
        const long allocations_before = bench::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        game.frame();
        total_ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        allocations += bench::allocations() - allocations_before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["entities"] = n;
    // Total time over frames over entities: 100 frames of 5,000 entities in 50,000,000 ns are
    // 500,000 ns a frame and 100 ns an entity. The check on frames avoids dividing by zero when
    // the loop didn't run.
    state.counters["ns_per_entity"] = frames > 0 ? total_ns / frames / n : 0;
    // The work an entity brings: fewer near the walls, where part of its neighbourhood is outside.
    state.counters["met_per_entity"] = frames > 0 ? double(total_hits(game) - hits_before) / frames / n : 0;
    state.counters["allocations_per_frame"] = frames > 0 ? double(allocations) / frames : 0;
}

// The game receives a copy of room. The member stays behind so that callers can read the width and
// height when they place entities.
struct BumperRoom {
    BumperRoom(int width, int height) {
        room.name = "bench";
        room.width = width;
        room.height = height;
        game = std::make_unique<engine::Game>(engine::Backends{null, audio, platform, clock}, game_assets(),
                                              std::vector<engine::RoomDef>{room});
        game->start();
    }
    obj_bench_bumper& add(double x, double y) {
        auto& e = game->create<obj_bench_bumper>(x, y);
        // A bumper moves at most 2 pixels a frame, so it overshoots its turning point by no more
        // than that.
        e.vx = game->random().random_range(-2, 2);
        return e;
    }
    engine::FakeClock clock;
    engine::RecordingAudio audio;
    engine::ScriptedPlatform platform;
    NullRenderer null;
    engine::RoomDef room;
    std::unique_ptr<engine::Game> game;
};

void BM_CollisionsAtEqualDensity(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Both sides grow by the square root of the count, so the area grows with the count itself.
    // 20,000 entities give sqrt(4) = 2 and a 2048x1536 room, four times the area for four times
    // the entities. The cast matters: in whole numbers 1000 / 5000 would be 0 and the room would
    // have no size.
    const double side = std::sqrt(double(n) / kEntities);
    BumperRoom r(static_cast<int>(engine::kCanvasWidth * side), static_cast<int>(engine::kCanvasHeight * side));
    for (int i = 0; i < n; ++i) r.add(r.game->random().random(r.room.width), r.game->random().random(r.room.height));
    time_bumper_frames(state, *r.game, n);
}
BENCHMARK(BM_CollisionsAtEqualDensity)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same work for every entity at every size: each 5,000 bump about a canvas-sized island of their
// own, as in the 5,000 room, with a lane between islands that no box crosses. The islands are whole
// grid cells apart, so each island's cells fall the same way; one room and one grid hold them all.
void BM_CollisionsOnEqualIslands(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The count must be a multiple of 5,000. A remainder would not be created, yet the figures
    // would still be divided by the full n.
    const int islands = n / kEntities;
    int rows = 1;
    // Ends with the largest divisor not above the square root, which gives the squarest full grid:
    // 4 islands become 2 rows of 2, and 10 become 2 rows of 5.
    for (int d = 1; d * d <= islands; ++d)
        if (islands % d == 0) rows = d;
    const int cols = islands / rows;
    // The extra 64 is the lane. Neighbours in a row overshoot by at most 2 pixels each, so their
    // positions stay at least 60 apart, and y never changes, so rows keep the whole 64.
    constexpr int kPitchX = engine::kCanvasWidth + 64, kPitchY = engine::kCanvasHeight + 64;
    BumperRoom r(cols * kPitchX, rows * kPitchY);
    for (int i = 0; i < islands; ++i) {
        // Islands fill row by row. With 5 columns, island 7 is in column 2 of row 1 and starts at
        // x 2176, y 832.
        const double x0 = (i % cols) * kPitchX, y0 = (i / cols) * kPitchY;
        for (int k = 0; k < kEntities; ++k) {
            auto& e = r.add(x0 + r.game->random().random(engine::kCanvasWidth),
                            y0 + r.game->random().random(engine::kCanvasHeight));
            e.left = x0;
            e.right = x0 + engine::kCanvasWidth;
        }
    }
    time_bumper_frames(state, *r.game, n);
}
BENCHMARK(BM_CollisionsOnEqualIslands)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
