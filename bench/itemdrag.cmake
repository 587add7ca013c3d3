# Dragging one of eight items over a page whose test displays each paint 10,000 points, against
# moving the same item with setPos alone; and its resize handle dragged with guides on, against guides off.
velmarin_benchmark(bench_itemdrag SOURCES ${CMAKE_CURRENT_LIST_DIR}/ItemDragBenchmark.cpp
    LINKS VelmarinApp VelmarinTestDisplay)
