#pragma once
// Points and rectangles in device pixels, shared by the portable layout code and the canvas.
// A rectangle includes Left/Top and excludes Right/Bottom, as GDI's RECT does.

namespace platform {

struct Point {
  int X = 0;
  int Y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr Rect FromSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr Point TopLeft() const { return {Left, Top}; }
  constexpr Point CenterPoint() const { return {Left + Width() / 2, Top + Height() / 2}; }

  constexpr Rect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  // Grows (positive) or shrinks (negative) every side.
  constexpr Rect Inflate(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
  constexpr Rect Deflate(int d) const { return Inflate(-d, -d); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
