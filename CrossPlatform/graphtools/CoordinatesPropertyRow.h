#pragma once

class ZPropertyMetaData;

// One property of a coordinates tool as its metadata table lists it: texts by id, 0 for a text it has
// none of; an integer range only for a maximum above 0.
struct CoordinatesPropertyRow
{
    enum Visibility { Always, HistogramOnly, NotOnHistogram };

    const char* name;
    int category;
    int subCategory;
    int displayName;
    int toolTip;
    int whatsThis;
    bool checkable;
    int facing;
    int rangeMaximum;
    bool userControlledUndo;
    Visibility visibility;
};

// Writes the row's category (with its sub-category), visibility on a histogram plot area, texts and
// attributes into the metadata.
void DescribeCoordinatesProperty(ZPropertyMetaData& data, const CoordinatesPropertyRow& row, bool histogram);
