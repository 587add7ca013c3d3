#pragma once
#include <cstdint>

// A node of a structure diagram as its producer sees it: it may be coloured. Packed colours are
// 0xRRGGBBAA. GUI thread.
class IDiagramItem
{
public:
    virtual ~IDiagramItem() = default;

    virtual void SetFillColor(uint32_t rgba) = 0;
    virtual void SetFillColor(int red, int green, int blue, int alpha) = 0;
    virtual void SetLineColor(uint32_t rgba) = 0;
    virtual void SetLineColor(int red, int green, int blue, int alpha) = 0;
};
