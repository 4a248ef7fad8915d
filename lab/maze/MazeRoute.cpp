/*
 * Finds the shortest way out of a level by breadth-first search over its text grid. WayOut turns a
 * world point into a cell, searches until it meets the exit, then follows the recorded
 * predecessors back into world positions. NextMove repeats that search on each call and keeps only
 * the first straight stretch.
 */
#include "lab/maze/MazeRoute.h"

#include <cmath>
#include <queue>

namespace Maze {

std::vector<Vector2> MazeRoute::WayOut(Vector2 from) const {
  const int rows = static_cast<int>(_grid.size());
  const int cols = rows > 0 ? static_cast<int>(_grid[0].size()) : 0;
  if (rows < 3 || cols < 3 || _halfCell <= 0) return {};
  // The cell nearest the point: odd grid indices.
  auto cellOf = [this](float v) { return static_cast<int>(std::floor(v / (2 * _halfCell))) * 2 + 1; };
  // Rows grow downwards while world y grows upwards, hence the reversed subtraction. With
  // _halfCell 0.5, an offset of 2.3 gives 2 * 2 + 1 = 5, and -0.1 gives -1, which open() rejects.
  const int r0 = cellOf(_origin.y - from.y), c0 = cellOf(from.x - _origin.x);
  auto open = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < rows && c < cols && c < static_cast<int>(_grid[r].size()) && _grid[r][c] != '#';
  };
  if (!open(r0, c0)) return {};
  // -1 means not reached yet; the start is its own predecessor, so the search never re-enters it.
  std::vector<int> previous(static_cast<size_t>(rows * cols), -1);
  std::queue<int> todo;
  const int start = r0 * cols + c0;
  previous[static_cast<size_t>(start)] = start;
  todo.push(start);
  int exit = -1;
  while (!todo.empty() && exit < 0) {
    const int at = todo.front();
    todo.pop();
    const int r = at / cols, c = at % cols;
    if (_grid[r][c] == 'E') {
      exit = at;
      break;
    }
    const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& s : steps) {
      // Through the gap between two cells to the next cell.
      if (!open(r + s[0], c + s[1]) || !open(r + 2 * s[0], c + 2 * s[1])) continue;
      const int next = (r + 2 * s[0]) * cols + c + 2 * s[1];
      if (previous[static_cast<size_t>(next)] >= 0) continue;
      previous[static_cast<size_t>(next)] = at;
      todo.push(next);
    }
  }
  std::vector<Vector2> way;
  for (int at = exit; at >= 0 && at != start; at = previous[static_cast<size_t>(at)])
    way.insert(way.begin(), _origin + Vector2{static_cast<float>(at % cols), -static_cast<float>(at / cols)} * _halfCell);
  return way;
}

Vector2 MazeRoute::NextMove(Vector2 from, int cells) const {
  const std::vector<Vector2> way = WayOut(from);
  if (way.empty()) return from;
  // The main direction of a step: (1, 0), (-1, 0), (0, 1) or (0, -1).
  auto heading = [](Vector2 d) {
    return std::abs(d.x) >= std::abs(d.y) ? Vector2{d.x >= 0 ? 1.0f : -1.0f, 0} : Vector2{0, d.y >= 0 ? 1.0f : -1.0f};
  };
  const Vector2 first = heading(way[0] - from);
  // The first cell counts whatever `cells` is: from (1, 0), the way (3, 0), (5, 0), (5, -2) ends
  // at (5, 0).
  Vector2 end = way[0];
  for (size_t i = 1; i < way.size() && static_cast<int>(i) < cells; ++i) {
    const Vector2 h = heading(way[i] - way[i - 1]);
    // The stretch ends where the way turns.
    if (h.x != first.x || h.y != first.y) break;
    end = way[i];
  }
  return end;
}

}  // namespace Maze
