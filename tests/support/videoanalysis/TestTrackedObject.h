#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"

#include <QStringList>

// A tracked object of kind 2 that records what the overlay asks of it, keeps its name, number and
// points (times), and saves its name.
class TestTrackedObject : public ZOverlayObject, public IOverlayTrackedObject
{
public:
    explicit TestTrackedObject(QGraphicsObject* overlay);

    // The creator the overlay is given in the tests.
    static IOverlayTrackedObject* Create(int kind, QGraphicsObject* overlay);

    void SetToolTip(const QString& text) override { setToolTip(text); }
    bool IsVisible() override { return mVisible; }
    void SetVisible(bool visible) override { mVisible = visible; }
    QString GetName() override { return mName; }
    void SetName(const QString& name) override;
    int GetId() override { return mId; }
    void SetId(int id) override { mId = id; }
    void UpdateVisibility() override { mCalls << QStringLiteral("UpdateVisibility"); }
    void UpdateTrackDisplay() override { mCalls << QStringLiteral("UpdateTrackDisplay"); }
    void ConnectOverlayEvents() override;
    void DisconnectOverlayEvents() override;
    bool IsActiveTrackedObject() override { return isActive(); }
    void CopyFrom(IOverlayTrackedObject* source) override;
    void ClearTrack(QList<QUuid>& removed) override;
    void RestoreTrack(const QList<QUuid>& removed) override;
    bool HasTrackPoints() override { return !mPoints.isEmpty(); }
    void RemoveFramePoint(QList<QUuid>& removed, double time) override;
    void RestoreFramePoint(const QList<QUuid>& removed) override;
    bool HasTrackPointAt(double time) override { return mPoints.contains(time); }
    bool GetTrackPointAt(double time, std::optional<double>& x, std::optional<double>& y) override;
    void SetTrackPointAt(double time, std::optional<double> x, std::optional<double> y) override;
    void RemoveTrackPointAt(double time) override { mPoints.removeOne(time); }
    void RemoveMarkerAt(double time) override { mCalls << QStringLiteral("RemoveMarkerAt %1").arg(time); }
    void SetBatchUpdate(bool batch) override { mBatch = batch; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    QString mName;
    int mId = 0;
    bool mVisible = true;
    bool mConnected = true;
    QList<double> mPoints;
    bool mBatch = false;
    QStringList mCalls;
};
