#pragma once
#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>
#include <vector>

namespace engine {

// The game's one random generator. Seedable so tests and replays are repeatable.
class Random {
public:
    explicit Random(uint64_t seed = 1) : rng_(seed) {}
    void seed(uint64_t s) { rng_.seed(s); }

    // Whole number from a to b, both included (order of a and b does not matter).
    long long irandom_range(long long a, long long b);
    // Real number from a to b.
    double random_range(double a, double b);
    // Real number from 0 to n.
    double random(double n) { return random_range(0, n); }
    // A whole number from 0 to n inclusive.
    long long irandom(long long n) { return irandom_range(0, n); }
    // Gaussian with the given mean and deviation.
    double gaussian(double mean, double dev);

    template <class T>
    T choose(std::initializer_list<T> items) {
        return *(items.begin() + irandom_range(0, static_cast<long long>(items.size()) - 1));
    }
    // Any span, fixed or dynamic extent, over const or mutable items (never empty).
    template <class T, size_t N>
    const T& choose(std::span<T, N> items) {
        return items[static_cast<size_t>(irandom_range(0, static_cast<long long>(items.size()) - 1))];
    }
    template <class T>
    const T& choose(const std::vector<T>& items) {
        return choose(std::span<const T>(items));
    }

    std::mt19937_64& engine() { return rng_; }

private:
    std::mt19937_64 rng_;
};

}  // namespace engine
