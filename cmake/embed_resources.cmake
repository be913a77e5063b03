# Compiles every file under resources/ into the program as byte arrays, so the
# program needs no files beside it. Looked up by relative path through
# platform::findResource().
function(vokara_embed_resources target resource_dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${resource_dir}" "${resource_dir}/*")
  list(FILTER files EXCLUDE REGEX "(^|/)(README|\\.)")
  list(FILTER files EXCLUDE REGEX "\\.(py|sh|md)$")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_resources.cpp")
  set(inputs)
  foreach(f IN LISTS files)
    list(APPEND inputs "${resource_dir}/${f}")
  endforeach()
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DRESOURCE_DIR=${resource_dir} "-DFILES=${files}" -DOUT=${out}
            -P "${PROJECT_SOURCE_DIR}/cmake/write_embedded.cmake"
    DEPENDS ${inputs} "${PROJECT_SOURCE_DIR}/cmake/write_embedded.cmake"
    COMMENT "Embedding resources"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
