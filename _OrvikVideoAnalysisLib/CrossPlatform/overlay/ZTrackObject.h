#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayTrackedObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"

#include <QColor>
#include <QLinearGradient>

#include <optional>

// What every tracked object shares: name and number, visibility, the look of its track and of its
// velocity and acceleration vectors, and the data token of its measurement. The overlay must be the
// parent item before one is built (the colour comes from its cycle). Saves the keys of
// "TrackedObject"; the points and the data sets are the subclass's. Main thread.
class ZTrackObject : public ZOverlayObject,
                     public virtual IOverlayTrackedObject,
                     public ZData::IAnalysisObjectInfo
{
public:
    enum MarkerShape { Dot = 0, Circle = 1, Cross = 2 };
    enum MarkerSize { Small = 0, Medium = 1, Large = 2 };
    enum VectorDisplay { Never = 0, Always = 1, CurrentFrame = 2 };
    enum ColorMode { SingleColor = 0, Gradient = 1 };

    explicit ZTrackObject(QGraphicsObject* overlay);
    ~ZTrackObject() override;

    // The program's tracked object of a kind, a child of the parent; null for every kind but the
    // single-point tracker.
    static IOverlayTrackedObject* CreateTrackObject(int kind, QGraphicsObject* parent);

    // IOverlayTrackedObject
    bool IsVisible() override { return mVisible; }
    void SetVisible(bool visible) override;
    QString GetName() override { return mName; }
    void SetName(const QString& name) override;
    int GetId() override { return mId; }
    void SetId(int id) override { mId = id; }
    void UpdateVisibility() override;
    bool IsActiveTrackedObject() override;
    void ConnectOverlayEvents() override { }
    void DisconnectOverlayEvents() override { }

    // IAnalysisObjectInfo
    int GetObjectId() const override { return mId; }
    QString GetName() const override { return mName; }

    void SetFlag(bool flag) { mFlag = flag; }
    bool GetFlag() const { return mFlag; }
    int GetMarkerShape() const { return mMarkerShape; }
    virtual void SetMarkerShape(int shape) { mMarkerShape = shape; }
    int GetLineThickness() const { return mLineThickness; }
    virtual void SetLineThickness(int thickness) { mLineThickness = thickness; }
    int GetMarkerSize() const { return mMarkerSize; }
    virtual void SetMarkerSize(int size) { mMarkerSize = size; }
    QColor GetColor() const { return mColor; }
    virtual void SetColor(const QColor& color) { mColor = color; }
    int GetColorMode() const { return mColorMode; }
    virtual void SetColorMode(int mode) { mColorMode = mode; }
    QGradient GetGradient() const { return mGradient; }
    virtual void SetGradient(const QGradient& gradient) { mGradient = gradient; }
    ZDataToken GetDataToken() const { return mDataToken; }
    void SetDataToken(const ZDataToken& token) { mDataToken = token; }
    bool GetApplyOpacity() const { return mApplyOpacity; }
    virtual void SetApplyOpacity(bool apply) { mApplyOpacity = apply; }
    int GetShowVelocityVectors() const { return mShowVelocityVectors; }
    virtual void SetShowVelocityVectors(int show) { mShowVelocityVectors = show; }
    int GetVectorsSkipFrames() const { return mVectorsSkipFrames; }
    virtual void SetVectorsSkipFrames(int frames) { mVectorsSkipFrames = frames; }
    bool GetShowVelocityVectorsResultant() const { return mShowVelocityVectorsResultant; }
    virtual void SetShowVelocityVectorsResultant(bool show) { mShowVelocityVectorsResultant = show; }
    bool GetShowVelocityVectorsX() const { return mShowVelocityVectorsX; }
    virtual void SetShowVelocityVectorsX(bool show) { mShowVelocityVectorsX = show; }
    bool GetShowVelocityVectorsY() const { return mShowVelocityVectorsY; }
    virtual void SetShowVelocityVectorsY(bool show) { mShowVelocityVectorsY = show; }
    int GetShowAccelVectors() const { return mShowAccelVectors; }
    virtual void SetShowAccelVectors(int show) { mShowAccelVectors = show; }
    bool GetShowAccelVectorsResultant() const { return mShowAccelVectorsResultant; }
    virtual void SetShowAccelVectorsResultant(bool show) { mShowAccelVectorsResultant = show; }
    bool GetShowAccelVectorsX() const { return mShowAccelVectorsX; }
    virtual void SetShowAccelVectorsX(bool show) { mShowAccelVectorsX = show; }
    bool GetShowAccelVectorsY() const { return mShowAccelVectorsY; }
    virtual void SetShowAccelVectorsY(bool show) { mShowAccelVectorsY = show; }
    QColor GetVelocityVectorsColor() const { return mVelocityVectorsColor; }
    virtual void SetVelocityVectorsColor(const QColor& color) { mVelocityVectorsColor = color; }
    QColor GetAccelVectorsColor() const { return mAccelVectorsColor; }
    virtual void SetAccelVectorsColor(const QColor& color) { mAccelVectorsColor = color; }
    int GetVelocityVectorsZoom() const { return mVelocityVectorsZoom; }
    virtual void SetVelocityVectorsZoom(int zoom) { mVelocityVectorsZoom = zoom; }
    static void GetVelocityVectorsZoomRange(int& minimum, int& maximum);
    int GetAccelVectorsZoom() const { return mAccelVectorsZoom; }
    virtual void SetAccelVectorsZoom(int zoom) { mAccelVectorsZoom = zoom; }
    static void GetAccelVectorsZoomRange(int& minimum, int& maximum);
    int GetVelocityVectorsLineWidth() const { return mVelocityVectorsLineWidth; }
    virtual void SetVelocityVectorsLineWidth(int width) { mVelocityVectorsLineWidth = width; }
    int GetAccelVectorsLineWidth() const { return mAccelVectorsLineWidth; }
    virtual void SetAccelVectorsLineWidth(int width) { mAccelVectorsLineWidth = width; }
    int GetOpacity() const { return mOpacity; }
    virtual void SetOpacity(int opacity) { mOpacity = opacity; }
    void SetBatchUpdate(bool batch) override { mBatchUpdate = batch; }

    // 2 to the power of the level.
    static double GetVectorZoomFactor(int level);
    double GetLineWidth(int thickness);

    // Writes the keys on the element the overlay gives; reads them back (not the kind).
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

protected:
    bool mBatchUpdate = false;
    QString mName;
    int mId = -1;
    bool mFlag = false;
    bool mVisible = true;
    int mMarkerShape = Cross;
    int mMarkerSize = Medium;
    QColor mColor;
    int mColorMode = SingleColor;
    ZDataToken mDataToken;
    QGradient mGradient { QLinearGradient() };
    int mLineThickness = 1;
    bool mApplyOpacity = false;
    int mShowVelocityVectors = Never;
    int mVectorsSkipFrames = 0;
    int mShowAccelVectors = Never;
    bool mShowVelocityVectorsResultant = false;
    bool mShowVelocityVectorsX = true;
    bool mShowVelocityVectorsY = true;
    bool mShowAccelVectorsResultant = false;
    bool mShowAccelVectorsX = true;
    bool mShowAccelVectorsY = true;
    QColor mVelocityVectorsColor = Qt::green;
    QColor mAccelVectorsColor = Qt::blue;
    int mVelocityVectorsZoom = 0;
    int mAccelVectorsZoom = 0;
    int mVelocityVectorsLineWidth = 0;
    int mAccelVectorsLineWidth = 0;
    int mOpacity = 255;
};
