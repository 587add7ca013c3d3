#pragma once
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyAdapterUseCount.h"

#include <QColor>

namespace ZData {
class IDataSource;
}

// The property-panel face of a data source's preferred colour. Writes push the source's own colour
// commands on the application undo stack, so the controller records nothing for them. The source is
// not owned; the creator deletes the adapter, which gives back the use count it took. Main thread.
class PropertyColorPreferenceAdapter : public PropertyAdapter
{
    Q_OBJECT
    Q_PROPERTY(bool UsePreferredColor READ GetUsePreferredColor WRITE SetUsePreferredColor)
    Q_PROPERTY(QColor PreferredColor READ GetPreferredColor WRITE SetPreferredColor)

public:
    PropertyColorPreferenceAdapter(ZData::IDataSource* source, bool countUse);

    bool GetUsePreferredColor() const;
    void SetUsePreferredColor(bool use);
    // Invalid without a source.
    QColor GetPreferredColor() const;
    void SetPreferredColor(const QColor& color);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

    // Source types 1000 to 1017.
    static bool IsMeasurementType(int sourceType);

private:
    ZData::IDataSource* mSource;
    PropertyAdapterUseCount mUseCount;
};
