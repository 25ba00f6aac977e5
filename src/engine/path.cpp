/*
 * Turns a list of points into a polyline with running lengths, and finds positions along it by
 * distance. Both length() and at() call rebuild() first, which redoes the cache when the points or
 * flags differ from those it was built from. These const calls write mutable members, so threads
 * sharing one Path need a lock of their own.
 */
#include "engine/path.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
}  // namespace

void Path::rebuild() const {
    // Points may be edited in place, so the cache is checked against the points it was made from.
    const auto same = [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; };
    if (built_smooth_ == smooth && built_closed_ == closed &&
        std::equal(points.begin(), points.end(), built_from_.begin(), built_from_.end(), same) &&
        (!poly_.empty() || points.empty()))
        return;
    poly_.clear();
    cumulative_.clear();
    built_from_ = points;
    built_smooth_ = smooth;
    built_closed_ = closed;
    if (points.empty()) return;
    std::vector<Vec2> pts = points;
    // Repeating the first point makes the closing edge an ordinary segment, counted in the length.
    if (closed && pts.size() > 1) pts.push_back(pts.front());
    if (!smooth || pts.size() < 3) {
        poly_ = pts;
    } else {
        // Quadratic curve through the midpoints, keeping the end points, as smooth paths usually do.
        const int steps = 16;
        poly_.push_back(pts.front());
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            // Inner points are control points of curves that run from midpoint to midpoint; the
            // first and last curves reach the real end points instead. Four points give two
            // curves, so 1 + 2 * 16 = 33 vertices.
            Vec2 a = i == 1 ? pts[0] : lerp(pts[i - 1], pts[i], 0.5);
            Vec2 c = i + 2 == pts.size() ? pts[i + 1] : lerp(pts[i], pts[i + 1], 0.5);
            for (int s = 1; s <= steps; ++s) {
                double t = double(s) / steps;
                Vec2 p = lerp(lerp(a, pts[i], t), lerp(pts[i], c, t), t);
                poly_.push_back(p);
            }
        }
    }
    cumulative_.push_back(0);
    for (size_t i = 1; i < poly_.size(); ++i)
        cumulative_.push_back(cumulative_.back() +
                              std::hypot(poly_[i].x - poly_[i - 1].x, poly_[i].y - poly_[i - 1].y));
}

double Path::length() const {
    rebuild();
    return cumulative_.empty() ? 0 : cumulative_.back();
}

Vec2 Path::at(double t) const {
    rebuild();
    if (poly_.empty()) return {};
    if (poly_.size() == 1 || cumulative_.back() <= 0) return poly_.front();
    t = std::clamp(t, 0.0, 1.0);
    double d = t * cumulative_.back();
    // For points (0,0), (10,0), (10,10) the sums are 0, 10, 20; t = 0.75 gives d = 15, i = 2, f =
    // 0.5 and the result (10,5). Looking for a strictly greater sum keeps i at 1 or more and
    // passes over zero-length segments.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t i = static_cast<size_t>(it - cumulative_.begin());
    if (i >= poly_.size()) return poly_.back();
    double seg = cumulative_[i] - cumulative_[i - 1];
    double f = seg > 0 ? (d - cumulative_[i - 1]) / seg : 0;
    return lerp(poly_[i - 1], poly_[i], f);
}

bool Path::from_json(const std::string& text, Path& out, std::string* error) {
    try {
        auto j = nlohmann::json::parse(text);
        // Filled apart from out, so a parse or type error leaves out as it was.
        Path p;
        for (auto& pt : j.at("points")) p.points.push_back({pt.at(0).get<double>(), pt.at(1).get<double>()});
        p.smooth = j.value("smooth", false);
        p.closed = j.value("closed", false);
        out = std::move(p);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace engine
