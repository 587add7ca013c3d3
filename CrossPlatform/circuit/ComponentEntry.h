#pragma once

class GraphicsComponent;

// One element of the netlist as the simulator maps engine results back: the item (not owned) and
// the two nets it was added between.
struct ComponentEntry
{
    GraphicsComponent* mItem;
    int mNodeA;
    int mNodeB;
};
