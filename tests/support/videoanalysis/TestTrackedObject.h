/*
 * Implements the tracked object interface on plain fields, so a test can set a value, let the
 * overlay work and read back what it left. Calls that have no state to change are written to
 * mCalls, while the integer and boolean look settings go through mSettings under a text key.
 * Nothing here redraws or notifies by itself except SetName, which raises NameChanged.
 */
#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QColor>
#include <QGradient>
#include <QMap>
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
    // A flag of its own, apart from the graphics item's visibility: SetVisible(false) does not
    // hide the item in the scene.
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
    // Answered by the graphics scene and not by a field. The panel flag set in the constructor
    // lets the item be activated on its own.
    bool IsActiveTrackedObject() override { return isActive(); }
    void CopyFrom(IOverlayTrackedObject* source) override;
    void ClearTrack(QList<QUuid>& removed) override;
    void RestoreTrack(const QList<QUuid>& removed) override;
    bool HasTrackPoints() override { return !mPoints.isEmpty(); }
    void RemoveFramePoint(QList<QUuid>& removed, double time) override;
    void RestoreFramePoint(const QList<QUuid>& removed) override;
    // Times are compared as exact doubles, so a lookup must use the very value that was stored.
    bool HasTrackPointAt(double time) override { return mPoints.contains(time); }
    bool GetTrackPointAt(double time, std::optional<double>& x, std::optional<double>& y) override;
    void SetTrackPointAt(double time, std::optional<double> x, std::optional<double> y) override;
    // Unlike RemoveFramePoint this reports no id, so the caller has nothing to restore from.
    void RemoveTrackPointAt(double time) override { mPoints.removeOne(time); }
    // Logged without touching mPoints: the point at that time is still there afterwards.
    void RemoveMarkerAt(double time) override { mCalls << QStringLiteral("RemoveMarkerAt %1").arg(time); }
    void SetBatchUpdate(bool batch) override { mBatch = batch; }

    // The look and the vectors, kept without effect: the integer settings by their setter's name.
    void SetFlag(bool flag) override { mFlag = flag; }
    bool GetFlag() const override { return mFlag; }
    // Getter and setter must use the same key; with a differing one the getter would quietly
    // answer 0.
    int GetMarkerShape() const override { return Setting("MarkerShape"); }
    void SetMarkerShape(int shape) override { mSettings["MarkerShape"] = shape; }
    int GetLineThickness() const override { return Setting("LineThickness"); }
    void SetLineThickness(int thickness) override { mSettings["LineThickness"] = thickness; }
    int GetMarkerSize() const override { return Setting("MarkerSize"); }
    void SetMarkerSize(int size) override { mSettings["MarkerSize"] = size; }
    QColor GetColor() const override { return mColor; }
    void SetColor(const QColor& color) override { mColor = color; }
    int GetColorMode() const override { return Setting("ColorMode"); }
    void SetColorMode(int mode) override { mSettings["ColorMode"] = mode; }
    QGradient GetGradient() const override { return mGradient; }
    void SetGradient(const QGradient& gradient) override { mGradient = gradient; }
    ZDataToken GetDataToken() const override { return mDataToken; }
    void SetDataToken(const ZDataToken& token) override { mDataToken = token; }
    // Booleans share the integer map as 0 and 1, hence the comparison on reading.
    bool GetApplyOpacity() const override { return Setting("ApplyOpacity") != 0; }
    void SetApplyOpacity(bool apply) override { mSettings["ApplyOpacity"] = apply; }
    int GetShowVelocityVectors() const override { return Setting("ShowVelocityVectors"); }
    void SetShowVelocityVectors(int show) override { mSettings["ShowVelocityVectors"] = show; }
    int GetVectorsSkipFrames() const override { return Setting("VectorsSkipFrames"); }
    void SetVectorsSkipFrames(int frames) override { mSettings["VectorsSkipFrames"] = frames; }
    // The key is shorter than the setter's name: a test that looks into mSettings needs
    // "VelocityResultant", and likewise "VelocityX" and "VelocityY".
    bool GetShowVelocityVectorsResultant() const override { return Setting("VelocityResultant") != 0; }
    void SetShowVelocityVectorsResultant(bool show) override { mSettings["VelocityResultant"] = show; }
    bool GetShowVelocityVectorsX() const override { return Setting("VelocityX") != 0; }
    void SetShowVelocityVectorsX(bool show) override { mSettings["VelocityX"] = show; }
    bool GetShowVelocityVectorsY() const override { return Setting("VelocityY") != 0; }
    void SetShowVelocityVectorsY(bool show) override { mSettings["VelocityY"] = show; }
    int GetShowAccelVectors() const override { return Setting("ShowAccelVectors"); }
    void SetShowAccelVectors(int show) override { mSettings["ShowAccelVectors"] = show; }
    bool GetShowAccelVectorsResultant() const override { return Setting("AccelResultant") != 0; }
    void SetShowAccelVectorsResultant(bool show) override { mSettings["AccelResultant"] = show; }
    bool GetShowAccelVectorsX() const override { return Setting("AccelX") != 0; }
    void SetShowAccelVectorsX(bool show) override { mSettings["AccelX"] = show; }
    bool GetShowAccelVectorsY() const override { return Setting("AccelY") != 0; }
    void SetShowAccelVectorsY(bool show) override { mSettings["AccelY"] = show; }
    QColor GetVelocityVectorsColor() const override { return mVelocityColor; }
    void SetVelocityVectorsColor(const QColor& color) override { mVelocityColor = color; }
    QColor GetAccelVectorsColor() const override { return mAccelColor; }
    void SetAccelVectorsColor(const QColor& color) override { mAccelColor = color; }
    int GetVelocityVectorsZoom() const override { return Setting("VelocityZoom"); }
    void SetVelocityVectorsZoom(int zoom) override { mSettings["VelocityZoom"] = zoom; }
    // The range is just reported, not enforced: SetVelocityVectorsZoom(9) is kept and read back as
    // 9. An unset zoom reads 0, which lies inside the range.
    void GetVelocityVectorsZoomRange(int& minimum, int& maximum) const override { minimum = -3, maximum = 6; }
    int GetAccelVectorsZoom() const override { return Setting("AccelZoom"); }
    void SetAccelVectorsZoom(int zoom) override { mSettings["AccelZoom"] = zoom; }
    void GetAccelVectorsZoomRange(int& minimum, int& maximum) const override { minimum = -3, maximum = 6; }
    int GetVelocityVectorsLineWidth() const override { return Setting("VelocityLineWidth"); }
    void SetVelocityVectorsLineWidth(int width) override { mSettings["VelocityLineWidth"] = width; }
    int GetAccelVectorsLineWidth() const override { return Setting("AccelLineWidth"); }
    void SetAccelVectorsLineWidth(int width) override { mSettings["AccelLineWidth"] = width; }
    // Bypasses Setting because its default is 255 and not 0: an object whose opacity was never set
    // is fully opaque.
    int GetOpacity() const override { return mSettings.value("Opacity", 255); }
    void SetOpacity(int opacity) override { mSettings["Opacity"] = opacity; }

    // Adds the name to what the base class writes. Points, colours and settings are not written
    // here.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    QString mName;
    int mId = 0;
    bool mVisible = true;
    // True from the start, so a test sees a change after DisconnectOverlayEvents even if
    // connecting was never asked for.
    bool mConnected = true;
    // Times in the order they were added, not sorted. SetTrackPointAt keeps out duplicates, but
    // RestoreTrack appends without looking, and a removal takes out the first match alone.
    QList<double> mPoints;
    // The last value given to SetBatchUpdate; no method here acts on it.
    bool mBatch = false;
    QStringList mCalls;
    bool mFlag = false;
    // A key appears when its setter is first called, so contains() tells a setting that was set to
    // 0 from one that was never set.
    QMap<QString, int> mSettings;
    QColor mColor = Qt::red;
    QColor mVelocityColor = Qt::green;
    QColor mAccelColor = Qt::blue;
    // Copying a QLinearGradient into the base type keeps its linear type, where a default
    // QGradient would be of type NoGradient.
    QGradient mGradient { QLinearGradient() };
    ZDataToken mDataToken;

private:
    // A missing key gives 0, which the boolean getters turn into false.
    int Setting(const char* name) const { return mSettings.value(QString::fromLatin1(name)); }
};
