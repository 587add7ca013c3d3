# The two OpenCV modules the video tracking uses, found from Debian's -dev packages of core and imgproc,
# which ship headers and libraries but not OpenCV's own package configuration.
# Gives OpenCV_FOUND, OpenCV_VERSION, OpenCV_INCLUDE_DIRS, OpenCV_LIBS and the targets OpenCV::core and
# OpenCV::imgproc.
find_path(OpenCV_INCLUDE_DIR opencv2/core/version.hpp PATH_SUFFIXES opencv4)
find_library(OpenCV_core_LIBRARY opencv_core)
find_library(OpenCV_imgproc_LIBRARY opencv_imgproc)
if(OpenCV_INCLUDE_DIR AND EXISTS "${OpenCV_INCLUDE_DIR}/opencv2/core/version.hpp")
    file(STRINGS "${OpenCV_INCLUDE_DIR}/opencv2/core/version.hpp" opencv_version_lines
        REGEX "^#define CV_VERSION_(MAJOR|MINOR|REVISION) +[0-9]+")
    foreach(part MAJOR MINOR REVISION)
        string(REGEX REPLACE ".*CV_VERSION_${part} +([0-9]+).*" "\\1" opencv_${part} "${opencv_version_lines}")
    endforeach()
    set(OpenCV_VERSION "${opencv_MAJOR}.${opencv_MINOR}.${opencv_REVISION}")
endif()
set(opencv_required OpenCV_INCLUDE_DIR)
foreach(component core imgproc ${OpenCV_FIND_COMPONENTS})
    list(APPEND opencv_required OpenCV_${component}_LIBRARY)
endforeach()
list(REMOVE_DUPLICATES opencv_required)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenCV REQUIRED_VARS ${opencv_required} VERSION_VAR OpenCV_VERSION)
if(OpenCV_FOUND)
    set(OpenCV_INCLUDE_DIRS "${OpenCV_INCLUDE_DIR}")
    set(OpenCV_LIBS OpenCV::imgproc OpenCV::core)
    foreach(component core imgproc)
        if(NOT TARGET OpenCV::${component})
            add_library(OpenCV::${component} UNKNOWN IMPORTED)
            set_target_properties(OpenCV::${component} PROPERTIES
                IMPORTED_LOCATION "${OpenCV_${component}_LIBRARY}"
                INTERFACE_INCLUDE_DIRECTORIES "${OpenCV_INCLUDE_DIR}")
        endif()
    endforeach()
    set_target_properties(OpenCV::imgproc PROPERTIES INTERFACE_LINK_LIBRARIES OpenCV::core)
endif()
mark_as_advanced(OpenCV_INCLUDE_DIR OpenCV_core_LIBRARY OpenCV_imgproc_LIBRARY)
