#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>

namespace ConvexDecomposition {
namespace {

constexpr float kWeld = 1e-5f;

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool Same(Vector2 a, Vector2 b, float weld) { return (a - b).sqrMagnitude() <= weld * weld; }

// Cuts the counter-clockwise polygon into triangles; false when some part has no ear.
bool Triangulate(Polygon poly, std::vector<Polygon>& out) {
  while (poly.size() > 3) {
    const size_t n = poly.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        Vector2 p = poly[j];
        if (Same(p, a, kWeld) || Same(p, b, kWeld) || Same(p, c, kWeld)) continue;
        if (InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  if (SignedArea(poly) <= 0) return false;
  out.push_back(poly);
  return true;
}

// The union of two counter-clockwise pieces that share the edge a[i]->a[i+1] (running b[j]->b[j+1]
// the other way), or empty when they share no edge.
Polygon MergeAlongSharedEdge(const Polygon& a, const Polygon& b) {
  const size_t na = a.size(), nb = b.size();
  for (size_t i = 0; i < na; ++i) {
    Vector2 u = a[i], v = a[(i + 1) % na];
    for (size_t j = 0; j < nb; ++j) {
      if (!Same(b[j], v, kWeld) || !Same(b[(j + 1) % nb], u, kWeld)) continue;
      // Walk a from v round to u, then b from u (exclusive) round to v (exclusive).
      Polygon merged;
      for (size_t k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);
      for (size_t k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);
      return merged;
    }
  }
  return {};
}

}  // namespace

float SignedArea(const Polygon& p) {
  double sum = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum * 0.5);
}

bool IsConvex(const Polygon& p) {
  const size_t n = p.size();
  if (n < 3) return false;
  float sign = SignedArea(p) >= 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i)
    if (sign * Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

Polygon ConvexHull(const Polygon& points, float weld) {
  Polygon pts;
  for (Vector2 p : points)
    if (std::none_of(pts.begin(), pts.end(), [&](Vector2 q) { return Same(p, q, weld); })) pts.push_back(p);
  if (pts.size() < 3) return pts;
  std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Andrew's monotone chain; collinear points are dropped (cross <= 0 pops).
  Polygon hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  hull.resize(k - 1);
  return hull;
}

Polygon Clean(const Polygon& outline, float weld) {
  Polygon p;
  for (Vector2 v : outline)
    if (p.empty() || !Same(p.back(), v, weld)) p.push_back(v);
  while (p.size() > 1 && Same(p.front(), p.back(), weld)) p.pop_back();
  // Remove straight corners until none is left (each removal may straighten a neighbour).
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const size_t n = p.size();
      Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float len = (c - a).magnitude();
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(len, 1.0f)) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        --i;
      }
    }
  }
  return p;
}

bool Decompose(const Polygon& outline, int maxCorners, std::vector<Polygon>& pieces) {
  pieces.clear();
  maxCorners = std::max(maxCorners, 3);
  Polygon poly = Clean(outline, kWeld);
  if (poly.size() < 3) return false;
  if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  if (std::fabs(SignedArea(poly)) <= 1e-9f) return false;

  if (IsConvex(poly) && static_cast<int>(poly.size()) <= maxCorners) {
    pieces.push_back(poly);
    return true;
  }
  bool whole = Triangulate(poly, pieces);

  // Merge neighbours while the result stays convex and small enough.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        Polygon m = MergeAlongSharedEdge(pieces[i], pieces[j]);
        if (m.empty()) continue;
        m = Clean(m, kWeld);
        if (static_cast<int>(m.size()) > maxCorners || !IsConvex(m)) continue;
        pieces[i] = std::move(m);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  return whole;
}

}  // namespace ConvexDecomposition
