#pragma once
// A synthetic scene for the runtime benchmarks: n sprites with box colliders spread over the view.
#include <filesystem>
#include <fstream>
#include <string>

namespace aj::bench {

/// Writes <dir>/scenes/index.json and <dir>/scenes/synthetic.json with `count` sprite objects.
inline void writeSyntheticScene(const std::filesystem::path& dir, int count) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "index.json") << R"({"scenes": [{"name": "Synthetic", "file": "synthetic.json"}]})";
    std::ofstream out(dir / "scenes" / "synthetic.json");
    out << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -100], "components": [{"type": "Camera"}]})";
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 40) * 0.7f - 14.0f;
        const float y = static_cast<float>(i / 40) * 0.6f - 7.0f;
        out << ",\n{\"name\": \"s" << i << "\", \"position\": [" << x << ", " << y << ", 0], \"components\": ["
            << R"({"type": "SpriteRenderer", "sprite": "ticket", "sortingOrder": )" << i % 10 << "},"
            << R"({"type": "BoxCollider2D", "size": [0.5, 0.5]}]})";
    }
    out << "]}\n";
}

}  // namespace aj::bench
