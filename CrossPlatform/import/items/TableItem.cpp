#include "CrossPlatform/import/items/TableItem.h"

#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>

namespace VelmarinImportHelper {

TableItem::TableItem()
    : WorkbookItem(QStringLiteral("VNDataTable"))
{
    mBundle.mAlignmentMode = 2;
}

void TableItem::SaveContent(QDomElement& item)
{
    QDomDocument document = item.ownerDocument();
    QDomElement table = document.createElement(GetContentClassName());
    item.appendChild(table);
    QDomElement content = document.createElement(QStringLiteral("Content"));
    table.appendChild(content);
    table.appendChild(document.createElement(QStringLiteral("Header")));
    table.appendChild(document.createElement(QStringLiteral("StatisticsFooter")));
    XmlWriteBoolAttribute(table, QStringLiteral("IndexColumnVisible"), false);
    for (const BundleInput& input : qAsConst(mBundle.mInputs)) {
        QDomElement column = document.createElement(QStringLiteral("Column"));
        content.appendChild(column);
        XmlWriteIntAttribute(column, QStringLiteral("UserSized"), 0);
        XmlWriteIntAttribute(column, QStringLiteral("DataInputIndex"), input.mIndex);
        XmlWriteDoubleAttribute(column, QStringLiteral("Width"), 1.0 / mBundle.mInputs.size());
    }
    QDomElement bundle = document.createElement(QStringLiteral("DataBundle"));
    table.appendChild(bundle);
    mBundle.Save(bundle);
}

} // namespace VelmarinImportHelper
