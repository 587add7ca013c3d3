#pragma once
#include <QObject>
#include <QString>

// The overlay property adapter's own settings: whether binding a new movie's overlay gives it a first
// tracked object. Read and written through the meta-object system; shown on no surface.
class VNOverlayPreferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool CreateInitialTrackedObject MEMBER mCreateInitialTrackedObject)

public:
    explicit VNOverlayPreferences(QObject* parent = nullptr);

    bool mCreateInitialTrackedObject = true;

private:
    Q_INVOKABLE virtual QString GetMetaData(QString propertyName);
};
