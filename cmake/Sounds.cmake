# The game's sounds are made at build time from content/audio/recipes.json by sl-soundgen
# (src/soundgen), which also checks content/audio/bank.json. They land in the build folder,
# never in the repository; the engine finds them through SL_SOUNDS_DIR.
set(SL_SOUNDS_DIR ${CMAKE_BINARY_DIR}/sounds)
set(SL_SOUND_RECIPES ${PROJECT_SOURCE_DIR}/content/audio/recipes.json)
set(SL_SOUND_BANK ${PROJECT_SOURCE_DIR}/content/audio/bank.json)

file(GLOB SL_SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/soundgen/*.cpp)
add_executable(sl-soundgen ${SL_SOUNDGEN_SOURCES}
  ${PROJECT_SOURCE_DIR}/src/platform/audio/SoundBank.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/audio/WavFile.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/Files.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/JsonReader.cpp)
target_include_directories(sl-soundgen PRIVATE ${SL_INCLUDE_sl_platform} ${SL_INCLUDE_sl_soundgen})
target_link_libraries(sl-soundgen PRIVATE sl_deps sl_warnings)
if(NOT SL_WEB)
  find_package(Threads REQUIRED)
  target_link_libraries(sl-soundgen PRIVATE Threads::Threads)
endif()
# Optimised in every build type, so that making the sounds takes a moment only.
target_compile_options(sl-soundgen PRIVATE -O2)
if(SL_WEB)
  target_link_options(sl-soundgen PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1)
endif()

add_custom_command(OUTPUT ${SL_SOUNDS_DIR}/sounds.stamp
  COMMAND sl-soundgen ${SL_SOUND_RECIPES} ${SL_SOUND_BANK} ${SL_SOUNDS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${SL_SOUNDS_DIR}/sounds.stamp
  DEPENDS sl-soundgen ${SL_SOUND_RECIPES} ${SL_SOUND_BANK}
  COMMENT "Making the sounds"
  VERBATIM)
add_custom_target(sl_sounds ALL DEPENDS ${SL_SOUNDS_DIR}/sounds.stamp)
add_dependencies(sl_platform sl_sounds)
target_compile_definitions(sl_platform PUBLIC SL_SOUNDS_DIR="${SL_SOUNDS_DIR}")
