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
