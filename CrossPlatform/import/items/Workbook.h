#pragma once
#include <QDomElement>
#include <QDomNode>

namespace VelmarinImportHelper {

// Writes the "Workbook" element of an imported experiment's Workspace section; the page records
// append their elements to it. No state; main thread.
class Workbook
{
public:
    // Appends a new "Workbook" element to the Workspace element and returns it.
    static QDomElement Save(QDomNode workspace);
};

} // namespace VelmarinImportHelper
