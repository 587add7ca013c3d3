#include "CrossPlatform/import/items/ScopePlotArea.h"

#include "CrossPlatform/import/items/PlotAreaXml.h"

namespace VelmarinImportHelper {

void ScopePlotArea::Save(QDomElement& content)
{
    PlotAreaXml::Save(content, PlotAreaXml::Scope, *this);
}

} // namespace VelmarinImportHelper
