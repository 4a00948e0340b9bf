#pragma once
// Plane polygon helpers for prism colliders.
#include <vector>

#include "engine/core/math.h"

namespace bx {

// Signed area: positive for a counter-clockwise outline.
float PolygonArea(const std::vector<Vec2>& poly);
bool IsConvex(const std::vector<Vec2>& poly);
// Splits a simple polygon into convex pieces: ear-clipped triangles, merged greedily across
// shared edges while the union stays convex.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> poly);

}  // namespace bx
