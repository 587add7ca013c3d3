#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

// The data legend of a graph pane. So far only the value its activation lists are made of exists: a
// graph pane takes such lists to choose its active runs, whoever raises them.
class VNDataLegend
{
public:
    // One data set the legend's selection holds: its token and the key of the column it comes from,
    // which for a graph pane is the number of the render set that shows it.
    class VNDataSetActivationItem
    {
    public:
        VNDataSetActivationItem() = default;
        VNDataSetActivationItem(const ZDataToken& dataToken, int columnKey)
            : token(dataToken)
            , key(columnKey)
        {
        }
        VNDataSetActivationItem(const VNDataSetActivationItem&) = default;
        VNDataSetActivationItem& operator=(const VNDataSetActivationItem&) = default;
        virtual ~VNDataSetActivationItem() = default;

        ZDataToken token;
        int key = 0;
    };
};
