/*
 * Draws from one mt19937_64 through distributions built anew in each call, so a result depends
 * only on the seed and the numbers drawn since.
 */
#include "engine/random.hpp"

#include <utility>

namespace engine {

long long Random::irandom_range(long long a, long long b) {
    if (a > b) std::swap(a, b);
    std::uniform_int_distribution<long long> d(a, b);
    return d(rng_);
}

double Random::random_range(double a, double b) {
    // Equal bounds return without advancing the generator, so later draws don't shift.
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    std::uniform_real_distribution<double> d(a, b);
    return d(rng_);
}

double Random::gaussian(double mean, double dev) {
    std::normal_distribution<double> d(mean, dev);
    return d(rng_);
}

}  // namespace engine
