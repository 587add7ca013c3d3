#pragma once
#include <QObject>
#include <QString>

namespace ZData {
class IAnalysisObjectInfo;
}

// The property panel's view of a tracked object of a movie's analysis: its name, refused with commas,
// parentheses or square brackets, stored without surrounding blanks. Without an object it shows an
// empty name and writes nothing. Main thread only.
class PropertyAnalysisObjectAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ObjectName READ GetObjectName WRITE SetObjectName)
public:
    static constexpr int NameTextId = 12506;
    static constexpr int NameWhatsThisTextId = 12507;

    // The object is not owned.
    PropertyAnalysisObjectAdapter(ZData::IAnalysisObjectInfo* object, QObject* parent);

    QString GetObjectName() const;
    void SetObjectName(const QString& name);

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);

private:
    ZData::IAnalysisObjectInfo* mObject;
};
