# The program's pictures. The build renders each SVG source of resources/Images/src into the files that
# resources/Images/src/Images.txt lists (icons, PNG, JPEG, animated GIF, SVG), in the folder beside the
# programs (Resources/Images) and in the program folder itself (Images), as the other resources lie; a
# listed name may lie in a sub-folder of them (the hardware catalog's pictures in Hardware/).
# The renderer is a small tool of ours over Qt Svg; it runs again only when a source, the list or the
# tool changes, and leaves a file whose content did not change untouched.
set(VELMARIN_IMAGE_SOURCES "${PROJECT_SOURCE_DIR}/resources/Images/src")
set(VELMARIN_IMAGE_LIST "${VELMARIN_IMAGE_SOURCES}/Images.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VELMARIN_IMAGE_LIST}")

add_executable(RenderImages "${CMAKE_CURRENT_LIST_DIR}/RenderImages.cpp")
target_link_libraries(RenderImages PRIVATE Qt5::Gui Qt5::Svg)
# A tool of the build, not part of what is tested: no sanitizer or fuzzer instrumentation.
set_target_properties(RenderImages PROPERTIES
    COMPILE_OPTIONS "-Wall;-Wextra"
    LINK_OPTIONS ""
    AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")

set(velmarin_image_folders "${CMAKE_BINARY_DIR}/bin/Resources/Images" "${CMAKE_BINARY_DIR}/bin/Images")
set(velmarin_rendered_images "")
set(velmarin_image_sources "")
file(STRINGS "${VELMARIN_IMAGE_LIST}" velmarin_image_lines)
foreach(entry IN LISTS velmarin_image_lines)
    string(REGEX REPLACE "#.*" "" entry "${entry}")
    string(REGEX MATCHALL "[^ \t]+" fields "${entry}")
    list(LENGTH fields count)
    if(count LESS 2)
        continue()
    endif()
    list(GET fields 0 name)
    list(GET fields 1 source)
    foreach(folder IN LISTS velmarin_image_folders)
        list(APPEND velmarin_rendered_images "${folder}/${name}")
    endforeach()
    list(APPEND velmarin_image_sources "${VELMARIN_IMAGE_SOURCES}/${source}.svg")
endforeach()
list(REMOVE_DUPLICATES velmarin_image_sources)

add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/tools/images.stamp"
    BYPRODUCTS ${velmarin_rendered_images}
    COMMAND RenderImages "${VELMARIN_IMAGE_LIST}" "${VELMARIN_IMAGE_SOURCES}" ${velmarin_image_folders}
    COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/tools/images.stamp"
    DEPENDS RenderImages "${VELMARIN_IMAGE_LIST}" ${velmarin_image_sources}
    COMMENT "Rendering the program's pictures"
    VERBATIM)
add_custom_target(VelmarinImages DEPENDS "${CMAKE_BINARY_DIR}/tools/images.stamp")
# Whatever needs the resources beside the programs gets the pictures with them.
add_dependencies(VelmarinResources VelmarinImages)
