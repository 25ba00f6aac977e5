// Instances of every size keep memory of their own while others come and go around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game.hpp"
#include "harness.hpp"

using testing_support::Harness;

namespace {

class obj_patterned : public engine::Entity {
public:
    virtual bool intact() const = 0;
    virtual std::size_t bytes() const = 0;
    virtual std::size_t alignment() const = 0;
};

// Fills its own words from its id when made, so an instance that shares memory with another shows it.
template <std::size_t Words, std::size_t Align>
class alignas(Align) obj_filled : public obj_patterned {
public:
    std::string_view object_name() const override { return "obj_filled"; }
    void on_create() override {
        for (std::size_t i = 0; i < Words; ++i) words[i] = value(i);
    }
    bool intact() const override {
        for (std::size_t i = 0; i < Words; ++i)
            if (words[i] != value(i)) return false;
        return true;
    }
    std::size_t bytes() const override { return sizeof(*this); }
    std::size_t alignment() const override { return alignof(obj_filled); }

private:
    uint64_t value(std::size_t i) const { return static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull + i; }
    std::array<uint64_t, Words> words{};
};

using Small = obj_filled<1, 64>;        // fits beside Entity's own fields
using Middle = obj_filled<9, 64>;       // a line more
using Wide = obj_filled<97, 64>;        // many lines, not a whole number of them
using Huge = obj_filled<1200, 64>;      // larger than the pool hands out
using Aligned = obj_filled<3, 256>;     // aligned beyond a cache line

TEST(EntityMemory, InstancesOfEverySizeKeepTheirOwnThroughChurn) {
    engine::RoomDef room;
    room.name = "r";
    Harness h({room});
    h.step();
    engine::Game& g = h.g();
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 150; ++i) {
            g.create<Small>(0, 0);
            g.create<Middle>(0, 0);
            g.create<Wide>(0, 0);
            if (i % 5 == 0) g.create<Huge>(0, 0);
            g.create<Aligned>(0, 0);
        }
        h.step();
        // Every other one goes; the next round's instances take the memory they leave.
        for (engine::Entity* e : g.instances())
            if (e->id % 2 == round % 2) g.destroy(*e);
        h.step();

        std::vector<std::pair<const char*, const char*>> spans;
        for (engine::Entity* e : g.instances()) {
            auto* p = dynamic_cast<obj_patterned*>(e);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->intact()) << "instance " << e->id << " of " << p->bytes() << " bytes, round " << round;
            const auto* at = reinterpret_cast<const char*>(e);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % p->alignment(), 0u) << p->bytes() << " bytes";
            spans.emplace_back(at, at + p->bytes());
        }
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i)
            ASSERT_LE(spans[i - 1].second, spans[i].first) << "two instances share memory, round " << round;
    }
}

}  // namespace
