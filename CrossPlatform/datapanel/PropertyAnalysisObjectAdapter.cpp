#include "CrossPlatform/datapanel/PropertyAnalysisObjectAdapter.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QRegularExpression>

PropertyAnalysisObjectAdapter::PropertyAnalysisObjectAdapter(
    ZData::IAnalysisObjectInfo* object, QObject* parent)
    : QObject(parent)
    , mObject(object)
{
}

QString PropertyAnalysisObjectAdapter::GetObjectName() const
{
    return mObject ? mObject->GetName() : QString();
}

void PropertyAnalysisObjectAdapter::SetObjectName(const QString& name)
{
    if (!mObject)
        return;
    const QString trimmed = name.trimmed();
    static const QRegularExpression pattern(QStringLiteral("\\A[^,()\\[\\]]*\\z"));
    if (!pattern.match(trimmed).hasMatch()) {
        qWarning().noquote() << "PropertyAnalysisObjectAdapter: name refused:" << trimmed.left(80);
        return;
    }
    mObject->SetName(trimmed);
}

QString PropertyAnalysisObjectAdapter::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetEnabled(true);
    if (mObject) {
        data.SetFacing(1);
        data.SetLevel(7);
        if (propertyName == QLatin1String("ObjectName")) {
            data.SetDisplayName(ZResourceManager::GetString(NameTextId));
            data.SetToolTip(ZResourceManager::GetString(NameTextId));
            data.SetWhatsThis(ZResourceManager::GetString(NameWhatsThisTextId));
            data.SetRx(QStringLiteral("[^,()\\[\\]]*"));
        }
    }
    return data.ToXml();
}
