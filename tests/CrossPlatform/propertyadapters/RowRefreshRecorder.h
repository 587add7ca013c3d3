#pragma once
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

#include <QByteArray>
#include <QList>
#include <QObject>

// The rows an adapter asked the controllers to refresh, in order (the property name is a plain
// C string, which a signal spy cannot hold).
class RowRefreshRecorder
{
public:
    struct Refresh
    {
        QObject* mObject;
        QByteArray mProperty;
        bool mUpdateMetaData;
    };

    explicit RowRefreshRecorder(PropertyAdapter& adapter)
    {
        QObject::connect(&adapter, &PropertyAdapter::UpdateProperty, &mContext,
            [this](QObject* object, const char* name, bool updateMetaData) {
                mRefreshes.append({ object, QByteArray(name), updateMetaData });
            });
    }

    QList<Refresh> mRefreshes;

private:
    QObject mContext;
};
