/*
 * Cuts a plane outline into convex pieces in two passes: ears are clipped off as triangles, then
 * neighbouring pieces are joined while the union stays convex. One signed corner test drives both
 * passes. Clipping expects counter-clockwise order, so the outline is turned round first if its
 * signed area is negative.
 */
#include "engine/physics/polygon.h"

#include <algorithm>
#include <cmath>

namespace bx {

namespace {

// Twice the signed area of o, a, b: above 0 for a left turn, 0 on a line; (0,0), (1,0), (0,1) give
// 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise; points on an edge count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float PolygonArea(const std::vector<Vec2>& poly) {
    float a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        Vec2 p = poly[i], q = poly[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& poly) {
    size_t n = poly.size();
    if (n < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]);
        if (std::fabs(c) < 1e-9f) continue;
        // The first corner that is not flat sets the turn direction the others must share.
        if (sign == 0) sign = c;
        else if ((c > 0) != (sign > 0)) return false;
    }
    return true;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> poly) {
    if (PolygonArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    std::vector<std::vector<Vec2>> pieces;
    // Ear clipping on a counter-clockwise outline.
    std::vector<Vec2> rest = poly;
    int guard = int(rest.size()) * int(rest.size()) + 8;
    while (rest.size() > 3 && guard-- > 0) {
        size_t n = rest.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would count as inside.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (InTriangle(rest[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            rest.erase(rest.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: keep what is left as one piece
    }
    // An outline of three points or fewer arrives here unclipped.
    pieces.push_back(rest);
    // Greedy merge of pieces sharing an edge while the union stays convex.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                auto& P = pieces[i];
                auto& Q = pieces[j];
                for (size_t e = 0; e < P.size() && !merged; ++e) {
                    Vec2 p0 = P[e], p1 = P[(e + 1) % P.size()];
                    for (size_t f = 0; f < Q.size(); ++f) {
                        Vec2 q0 = Q[f], q1 = Q[(f + 1) % Q.size()];
                        // Both pieces run counter-clockwise, so a shared edge appears in opposite
                        // directions.
                        if (!(p0 == q1 && p1 == q0)) continue;
                        // Union: P from p1 round to p0, then Q from q0's successor... to q1's predecessor.
                        std::vector<Vec2> u;
                        for (size_t k = 0; k < P.size(); ++k) u.push_back(P[(e + 1 + k) % P.size()]);
                        // Starting at f + 2 skips both shared points: two triangles give 3 + 1 = 4
                        // corners.
                        for (size_t k = 2; k < Q.size(); ++k) u.push_back(Q[(f + k) % Q.size()]);
                        if (IsConvex(u)) {
                            P = std::move(u);
                            // j > i, so erasing leaves P in place; the pieces after j shift, hence
                            // the fresh scan.
                            pieces.erase(pieces.begin() + long(j));
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    return pieces;
}

}  // namespace bx
