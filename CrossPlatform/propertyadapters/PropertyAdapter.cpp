/*
 * Gives the adapters a common start: parentless construction, a metadata base for GetMetaData to
 * complete, and the answer to a refused entry.
 */
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QtDebug>

PropertyAdapter::PropertyAdapter()
    : QObject(nullptr)
{
}

QString PropertyAdapter::Indented(const QString& displayName)
{
    return QStringLiteral("   ") + displayName;
}

ZPropertyMetaData PropertyAdapter::CommonMetaData(
    const QString& propertyName, const QString& category, bool withLevel)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(1);
    if (withLevel)
        data.SetLevel(7);
    data.SetCategory(category);
    return data;
}

void PropertyAdapter::RefuseWrite(const char* propertyName, const QString& entry)
{
    // className() goes through the virtual metaObject(), so the log names the derived adapter.
    qDebug() << metaObject()->className() << "refused" << entry << "for" << propertyName;
    emit UpdateProperty(this, propertyName, false);
}
