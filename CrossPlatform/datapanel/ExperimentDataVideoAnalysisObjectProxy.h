#pragma once
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUuid>

namespace ZData {
class IAnalysisObjectInfo;
}

// The row state of one tracked object of the video-analysis page: whether the object and each of its
// two measurement groups are shown, and which measurements belong to each group. Changes are
// announced by signal; the page owns the proxy and updates its rows. Main thread only.
class ExperimentDataVideoAnalysisObjectProxy : public QObject
{
    Q_OBJECT
public:
    // The object is not owned.
    explicit ExperimentDataVideoAnalysisObjectProxy(ZData::IAnalysisObjectInfo* object);
    ~ExperimentDataVideoAnalysisObjectProxy() override;

    ZData::IAnalysisObjectInfo* mObject;
    bool mFlag = false;
    bool mObjectVisible = true;
    bool mFirstGroupVisible = true;
    bool mSecondGroupVisible = false;
    QString mText;
    QList<QUuid> mFirstGroup;
    QList<QUuid> mSecondGroup;
    QUuid mEUID;

signals:
    void SignalObjectVisibilityChanged(ExperimentDataVideoAnalysisObjectProxy* proxy);
    void SignalMeasurementVisibilityChanged(ExperimentDataVideoAnalysisObjectProxy* proxy);
};

Q_DECLARE_METATYPE(ExperimentDataVideoAnalysisObjectProxy*)
