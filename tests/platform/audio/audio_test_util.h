#pragma once
// Helpers shared by the audio tests: the build's generated clips and sources on fresh objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "support/scene_harness.h"

namespace aj::test {

/// Skips the test unless the build generated these clips.
#define AJ_REQUIRE_CLIPS(...)                                              \
    for (const char* clipName : {__VA_ARGS__})                             \
        if (!std::filesystem::exists(::aj::test::generatedClip(clipName))) \
    GTEST_SKIP() << "clip " << clipName << " not generated (AJ_SKIP_AUDIO_BUILD?)"

inline AudioSource& addSource(World& w, const std::string& clip, bool music = false) {
    auto& s = w.create("Speaker " + clip).add<AudioSource>();
    s.clip = AudioClipRef{clip};
    s.music = music;
    return s;
}

inline long logLinesWith(const std::string& fragment) {
    const auto& lines = log().lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace aj::test
