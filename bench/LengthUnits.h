#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QBuffer>
#include <QByteArray>

// The benchmark programs load no datasheets, and without a unit table a converter leaves its values as
// they are. This one holds metres (1280) and centimetres (1281), so that converting one into the other
// does the arithmetic a read through the chain does in the program.
inline void LoadLengthUnits()
{
    static const bool loaded = [] {
        static ZDatasheetCatalog catalog;
        QByteArray bytes(R"(<Datasheets><Units><UnitGroup ID="5" Default="m">
            <Unit ID="0" Tag="m" Scale="1" Offset="0"/><Unit ID="1" Tag="cm" Scale="100" Offset="0"/>
            </UnitGroup></Units></Datasheets>)");
        QBuffer buffer(&bytes);
        if (!catalog.LoadFrom(buffer))
            return false;
        ZUnitGroups::LoadFrom(catalog);
        return true;
    }();
    if (!loaded)
        qFatal("the benchmarks' unit table does not load");
}
