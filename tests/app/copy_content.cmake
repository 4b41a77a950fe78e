# Makes a scratch content folder for a test: a copy of FROM at TO, without the file DROP
# (when set), with LOOP (when set) a symbolic link to itself.
#   cmake -DFROM=dir -DTO=dir [-DDROP=scenes/1.json] [-DLOOP=scenes/Loop.json] -P copy_content.cmake
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}")
if(DEFINED DROP)
  file(REMOVE "${TO}/${DROP}")
endif()
if(DEFINED LOOP)
  get_filename_component(name "${LOOP}" NAME)
  file(CREATE_LINK "${name}" "${TO}/${LOOP}" SYMBOLIC)
endif()
