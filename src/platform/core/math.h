#pragma once
// Small value types of the 2D runtime: vectors, colours and the 2D affine map of a transform.
#include <cmath>

namespace aj {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec2 xy() const { return {x, y}; }
};

inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float distance(Vec3 a, Vec3 b) { return (b - a).length(); }

/// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};
inline constexpr Color kWhite{1, 1, 1, 1};

/// Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional). False on anything else.
bool parseHtmlColor(const char* text, Color& out);

/// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
        // Most objects never turn: cos 0 is 1 and sin 0 the zero itself (its sign kept, as the
        // general formula would).
        if (degrees == 0) return {s.x, degrees * s.x, -degrees * s.y, s.y, t.x, t.y};
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    float det() const { return a * d - b * c; }
    /// Inverse; a degenerate map (zero scale) inverts to a map that sends everything far away.
    Affine2 inverse() const {
        const float k = det();
        if (std::fabs(k) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
        const float i = 1.0f / k;
        return {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
    }
};

}  // namespace aj
