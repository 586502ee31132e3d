# Sound clips: generated from assets/audio/clips.json at build time, never at run time. The
# generator rebuilds only clips whose entry changed; the stamp reruns it when the list or the
# generator itself changes.
option(AJ_SKIP_AUDIO_BUILD "Do not generate the sound clips (the game then plays silently)" OFF)

if(AJ_SKIP_AUDIO_BUILD)
  add_custom_target(aj_audio_clips)
else()
  set(AJ_CLIPS_JSON ${CMAKE_CURRENT_SOURCE_DIR}/audio/clips.json)
  set(AJ_CLIPS_TOOL ${CMAKE_SOURCE_DIR}/tools/audio/build_clips.py)
  set(AJ_CLIPS_STAMP ${AJ_ASSETS_OUT}/audio/.clips.stamp)
  add_custom_command(OUTPUT ${AJ_CLIPS_STAMP}
    COMMAND /usr/bin/python3 ${AJ_CLIPS_TOOL} ${AJ_CLIPS_JSON} ${AJ_ASSETS_OUT}/audio
    COMMAND ${CMAKE_COMMAND} -E touch ${AJ_CLIPS_STAMP}
    DEPENDS ${AJ_CLIPS_JSON} ${AJ_CLIPS_TOOL}
    COMMENT "Generating sound clips")
  add_custom_target(aj_audio_clips DEPENDS ${AJ_CLIPS_STAMP})
endif()
add_dependencies(aj_assets aj_audio_clips)
