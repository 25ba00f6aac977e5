# Asset pipeline: SVG sprites are rasterised by rsvg-convert, sound and voice recipes are
# rendered by their scripts (SoX, espeak-ng), and the tables become generated C++ so that a
# sprite, font or sound the code names but the tables lack is a compile error.

set(ASSET_SRC ${CMAKE_SOURCE_DIR}/assets)
set(ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(ASSET_GEN ${CMAKE_BINARY_DIR}/generated)

add_executable(asset_codegen ${CMAKE_SOURCE_DIR}/tools/asset_codegen.cpp)
target_link_libraries(asset_codegen PRIVATE nlohmann_json::nlohmann_json)

file(GLOB_RECURSE SPRITE_TABLES CONFIGURE_DEPENDS ${ASSET_SRC}/sprites/*.json)
file(GLOB_RECURSE FONT_TABLES CONFIGURE_DEPENDS ${ASSET_SRC}/fonts/*.json)
file(GLOB_RECURSE SOUND_RECIPES CONFIGURE_DEPENDS ${ASSET_SRC}/sounds/*.sh ${ASSET_SRC}/voices/*.sh)
file(GLOB_RECURSE SVG_FILES CONFIGURE_DEPENDS ${ASSET_SRC}/sprites/*.svg)
# Helpers that recipes source (shared filters, voice treatment): every recipe depends on them.
file(GLOB_RECURSE SOUND_HELPERS CONFIGURE_DEPENDS ${ASSET_SRC}/sounds/*.bash ${ASSET_SRC}/voices/*.bash)
file(GLOB_RECURSE PATH_FILES CONFIGURE_DEPENDS ${ASSET_SRC}/paths/*.json)

set(SOUND_NAMES)
foreach(recipe ${SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  list(APPEND SOUND_NAMES ${name})
endforeach()
string(JOIN "," SOUND_NAME_LIST ${SOUND_NAMES})

add_custom_command(
  OUTPUT ${ASSET_GEN}/assets/asset_ids.hpp ${ASSET_GEN}/assets/asset_table.cpp
  COMMAND asset_codegen --assets ${ASSET_SRC} --out ${ASSET_GEN}/assets --sounds "${SOUND_NAME_LIST}"
  DEPENDS asset_codegen ${SPRITE_TABLES} ${FONT_TABLES} ${SOUND_RECIPES} ${SVG_FILES} ${PATH_FILES}
  COMMENT "Generating asset tables")

add_library(quenvik_assets STATIC ${ASSET_GEN}/assets/asset_table.cpp)
target_include_directories(quenvik_assets PUBLIC ${ASSET_GEN})
target_link_libraries(quenvik_assets PUBLIC quenvik_engine)

set(ASSET_FILES)
foreach(svg ${SVG_FILES})
  file(RELATIVE_PATH rel ${ASSET_SRC} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${ASSET_OUT}/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND ASSET_FILES ${png})
endforeach()

foreach(recipe ${SOUND_RECIPES})
  get_filename_component(name ${recipe} NAME_WE)
  set(wav ${ASSET_OUT}/sounds/${name}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_OUT}/sounds
    COMMAND ${CMAKE_COMMAND} -E env SOX=${SOX} ESPEAK=${ESPEAK} bash ${recipe} ${wav}
    DEPENDS ${recipe} ${SOUND_HELPERS} VERBATIM)
  list(APPEND ASSET_FILES ${wav})
endforeach()

foreach(pathfile ${PATH_FILES})
  file(RELATIVE_PATH rel ${ASSET_SRC} ${pathfile})
  set(out ${ASSET_OUT}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${pathfile} ${out}
    DEPENDS ${pathfile} VERBATIM)
  list(APPEND ASSET_FILES ${out})
endforeach()

add_custom_target(quenvik_asset_files ALL DEPENDS ${ASSET_FILES})
