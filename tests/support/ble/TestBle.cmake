# The simulated Bluetooth LE scanner and devices, a recording sink, a double of the bridge program
# speaking the link through the codec, and the simulated air (radio, peripherals, GATT links) of the
# bridge program's device layer. The tests and the benchmarks use it; either may define it first.
if(NOT TARGET VelmarinTestBle)
    file(GLOB velmarin_test_ble_sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_LIST_DIR}/*.cpp" "${CMAKE_CURRENT_LIST_DIR}/*.h")
    add_library(VelmarinTestBle STATIC ${velmarin_test_ble_sources})
    target_link_libraries(VelmarinTestBle PUBLIC VelmarinBle VelmarinBleLink Qt5::Network)
endif()
