/*
 * Keeps a track as a bare list of times and works on it without any geometry. Removed points are
 * reported as newly made ids that are stored nowhere, so just their number carries over to a
 * restore.
 */
#include "tests/support/videoanalysis/TestTrackedObject.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"

#include <QDomElement>

TestTrackedObject::TestTrackedObject(QGraphicsObject* overlay)
    : ZOverlayObject(overlay)
{
    mObjectType = OverlayObjectType::SinglePointTracker;
    // Tracked objects take part in the scene's item activation.
    setFlag(QGraphicsItem::ItemIsPanel);
}

IOverlayTrackedObject* TestTrackedObject::Create(int kind, QGraphicsObject* overlay)
{
    // Other kinds give null.
    return kind == OverlayObjectType::SinglePointTracker ? new TestTrackedObject(overlay) : nullptr;
}

void TestTrackedObject::SetName(const QString& name)
{
    mName = name;
    NameChanged.Raise(this);
}

void TestTrackedObject::ConnectOverlayEvents()
{
    mConnected = true;
}

void TestTrackedObject::DisconnectOverlayEvents()
{
    mConnected = false;
}

void TestTrackedObject::CopyFrom(IOverlayTrackedObject* source)
{
    mName = source->GetName();
    mId = source->GetId();
    // A source of another class passes on its name and number, while the points here stay as they
    // were.
    if (auto* other = dynamic_cast<TestTrackedObject*>(source))
        mPoints = other->mPoints;
}

void TestTrackedObject::ClearTrack(QList<QUuid>& removed)
{
    for (int i = 0; i < mPoints.size(); ++i)
        removed << QUuid::createUuid();
    mPoints.clear();
}

void TestTrackedObject::RestoreTrack(const QList<QUuid>& removed)
{
    // The old times are not brought back: points at 0.5 and 1.5 return as 0 and 1.
    for (int i = 0; i < removed.size(); ++i)
        mPoints << i;
}

void TestTrackedObject::RemoveFramePoint(QList<QUuid>& removed, double time)
{
    if (mPoints.removeOne(time))
        removed << QUuid::createUuid();
}

void TestTrackedObject::RestoreFramePoint(const QList<QUuid>& removed)
{
    // Logs how many ids came in; mPoints does not change.
    mCalls << QStringLiteral("RestoreFramePoint %1").arg(removed.size());
}

bool TestTrackedObject::GetTrackPointAt(double time, std::optional<double>& x, std::optional<double>& y)
{
    x.reset();
    y.reset();
    if (!mPoints.contains(time))
        return false;
    // The time serves as both coordinates: a point at 1.5 answers (1.5, 1.5).
    x = time;
    y = time;
    return true;
}

void TestTrackedObject::SetTrackPointAt(double time, std::optional<double> x, std::optional<double> y)
{
    // One coordinate is enough to add the time, and its value is dropped. With neither given
    // nothing happens; an existing point is not removed.
    if ((x || y) && !mPoints.contains(time))
        mPoints << time;
}

void TestTrackedObject::Save(QDomElement& element)
{
    ZOverlayObject::Save(element);
    element.setAttribute(QStringLiteral("Name"), mName);
}

void TestTrackedObject::Load(QDomElement& element)
{
    ZOverlayObject::Load(element);
    // An element without the attribute leaves the current name.
    mName = element.attribute(QStringLiteral("Name"), mName);
}
