#include "CrossPlatform/import/items/Workbook.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

QDomElement Workbook::Save(QDomNode workspace)
{
    QDomElement workbook = workspace.ownerDocument().createElement(QStringLiteral("Workbook"));
    workspace.appendChild(workbook);
    return workbook;
}

} // namespace VelmarinImportHelper
