#pragma once
#include <string>
#include <vector>

#include "engine/types.hpp"

namespace engine {

// A route for entities to follow: points joined by straight lines or a smooth curve.
struct Path {
    std::vector<Vec2> points;
    bool smooth = false;
    bool closed = false;

    double length() const;
    // Point at fraction t (0..1) of the length.
    Vec2 at(double t) const;
    // Loads a path from JSON: {"points": [[x, y], ...], "smooth": bool, "closed": bool}.
    static bool from_json(const std::string& text, Path& out, std::string* error = nullptr);

    // Cached polyline used for length and position; rebuilt on demand.
    void rebuild() const;

private:
    mutable std::vector<Vec2> poly_;
    mutable std::vector<double> cumulative_;
    mutable std::vector<Vec2> built_from_;
    mutable bool built_smooth_ = false, built_closed_ = false;
};

}  // namespace engine
