# vesk_embed_files(<target> <function> <files...>)
# Compiles the files into target: the generated source defines
#   std::span<const SEmbeddedFile> <function>()
# (app/controls/EmbeddedLayouts.h) listing each file by its name with its bytes, so
# the program reads nothing from the working folder. Call it in the folder that
# defines target.
function(vesk_embed_files target function)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp")
  string(REPLACE ";" "," files_arg "${ARGN}")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DFUNCTION=${function}" "-DFILES=${files_arg}" "-DOUTPUT=${output}"
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake"
    DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake"
    COMMENT "Embedding ${function}")
  target_sources(${target} PRIVATE "${output}")
endfunction()

# vesk_layout_set(<target> <set> [ICONS <icon paths...>])
# Compiles the layout resources/layouts/<set>.xrc and the icons it shows into target,
# with the registration function <set>InitXML (resources/catalogue/Layouts.h). Icon
# paths are below VESK_LAYOUT_ICON_DIR (icons/stop.xpm); in the memory file system
# they become icons_stop.xpm, as the layout's bitmap references name them.
function(vesk_layout_set target set)
  cmake_parse_arguments(ARG "" "" "ICONS" ${ARGN})
  set(output "${CMAKE_CURRENT_BINARY_DIR}/${set}InitXML.cpp")
  set(files "")
  set(paths "")
  foreach(icon IN LISTS ARG_ICONS)
    list(APPEND files "${VESK_LAYOUT_ICON_DIR}/${icon}")
    string(REPLACE "/" "_" path "${icon}")
    list(APPEND paths "${path}")
  endforeach()
  list(APPEND files "${PROJECT_SOURCE_DIR}/resources/layouts/${set}.xrc")
  list(APPEND paths "resources_GUI_${set}.xrc")
  string(REPLACE ";" "," files_arg "${files}")
  string(REPLACE ";" "," paths_arg "${paths}")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} "-DSET=${set}" "-DFILES=${files_arg}" "-DPATHS=${paths_arg}" "-DOUTPUT=${output}"
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedLayoutSet.cmake"
    DEPENDS ${files} "${PROJECT_SOURCE_DIR}/cmake/EmbedLayoutSet.cmake"
    COMMENT "Embedding the layout set ${set}")
  target_sources(${target} PRIVATE "${output}")
endfunction()
