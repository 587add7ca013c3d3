# The code tool's block page: our HTML, CSS and scripts beside the editor library's compressed scripts,
# message files and media, laid into "www" beside the programs (and in "Resources", as the other
# resources lie). The library comes from the committed lock file through "npm ci"; nothing is bundled.
find_program(VELMARIN_NPM npm REQUIRED)
set(velmarin_page_source "${PROJECT_SOURCE_DIR}/CrossPlatform/codetool/page")
set(velmarin_page_npm "${CMAKE_BINARY_DIR}/codepage")
set(velmarin_page_stamp "${velmarin_page_npm}/node_modules/.velmarin-installed")
add_custom_command(OUTPUT "${velmarin_page_stamp}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${velmarin_page_npm}"
    COMMAND ${CMAKE_COMMAND} -E copy "${velmarin_page_source}/package.json" "${velmarin_page_source}/package-lock.json"
        "${velmarin_page_npm}"
    COMMAND ${VELMARIN_NPM} ci --prefix "${velmarin_page_npm}" --no-audit --no-fund --ignore-scripts --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch "${velmarin_page_stamp}"
    DEPENDS "${velmarin_page_source}/package.json" "${velmarin_page_source}/package-lock.json"
    COMMENT "Installing the block page's editor library")
file(GLOB velmarin_page_files CONFIGURE_DEPENDS "${velmarin_page_source}/*.html" "${velmarin_page_source}/*.css"
    "${velmarin_page_source}/*.js")
set(velmarin_blockly "${velmarin_page_npm}/node_modules/blockly")
set(velmarin_page_outputs)
foreach(folder "${CMAKE_BINARY_DIR}/bin/www" "${CMAKE_BINARY_DIR}/bin/Resources/www")
    list(APPEND velmarin_page_outputs "${folder}/.velmarin-page")
    add_custom_command(OUTPUT "${folder}/.velmarin-page"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}/blockly/msg" "${folder}/blockly/media"
        COMMAND ${CMAKE_COMMAND} -E copy ${velmarin_page_files} "${folder}"
        COMMAND ${CMAKE_COMMAND} -E copy "${velmarin_blockly}/blockly_compressed.js"
            "${velmarin_blockly}/blocks_compressed.js" "${velmarin_blockly}/lua_compressed.js" "${folder}/blockly"
        COMMAND ${CMAKE_COMMAND} -E copy "${velmarin_blockly}/msg/en.js" "${velmarin_blockly}/msg/de.js"
            "${folder}/blockly/msg"
        COMMAND ${CMAKE_COMMAND} -E copy_directory "${velmarin_blockly}/media" "${folder}/blockly/media"
        COMMAND ${CMAKE_COMMAND} -E touch "${folder}/.velmarin-page"
        DEPENDS "${velmarin_page_stamp}" ${velmarin_page_files}
        COMMENT "Laying the block page beside the programs")
endforeach()
add_custom_target(VelmarinCodePage ALL DEPENDS ${velmarin_page_outputs})
# The resources' copy lays its folders first; the page comes after it.
add_dependencies(VelmarinCodePage VelmarinResources)
