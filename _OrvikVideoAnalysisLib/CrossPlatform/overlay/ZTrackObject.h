/*
 * Declares the state shared by tracked objects and serves it through two interfaces at once: the
 * overlay handles the object as an IOverlayTrackedObject, while analysis code sees an
 * IAnalysisObjectInfo with its number and name. Most setters just store a value, with no redraw
 * and no event; SetVisible and SetName do more, since they also update the item or tell listeners.
 * Subclasses read the protected fields directly, and Save and Load carry a part of them to and
 * from the XML element. Modes, shapes and sizes travel as plain int, so the enums give the meaning
 * but do not limit what can be stored.
 */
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
    // These numbers are positions in the name lists of the source file, through which Save and
    // Load translate them: Cross is saved as "Cross" because it is 2. The same holds for
    // MarkerSize and VectorDisplay.
    enum MarkerShape { Dot = 0, Circle = 1, Cross = 2 };
    enum MarkerSize { Small = 0, Medium = 1, Large = 2 };
    enum VectorDisplay { Never = 0, Always = 1, CurrentFrame = 2 };
    // Has no name list, and Save here does not write the mode, so a loaded object keeps the mode
    // it had.
    enum ColorMode { SingleColor = 0, Gradient = 1 };

    // The parent goes to the base class first, because the constructor body looks for the
    // appearance provider starting from this object.
    explicit ZTrackObject(QGraphicsObject* overlay);
    ~ZTrackObject() override;

    // The program's tracked object of a kind, a child of the parent; null for every kind but the
    // single-point tracker.
    static IOverlayTrackedObject* CreateTrackObject(int kind, QGraphicsObject* parent);

    // IOverlayTrackedObject
    bool IsVisible() override { return mVisible; }
    void SetVisible(bool visible) override;
    // Two interfaces ask for the name, one through a non-const and one through a const method. A
    // call on a non-const ZTrackObject picks this one, a call on a const one picks the other; both
    // return mName.
    QString GetName() override { return mName; }
    void SetName(const QString& name) override;
    // The same number as GetObjectId, so a change through SetId is seen through both interfaces.
    int GetId() override { return mId; }
    void SetId(int id) override { mId = id; }
    // Has to run again whenever the overlay shows or hides its tracks, since the item's state is
    // computed only at the call.
    void UpdateVisibility() override;
    bool IsActiveTrackedObject() override;
    // This class subscribes to nothing on the overlay; a subclass that does overrides this and its
    // counterpart as a pair.
    void ConnectOverlayEvents() override { }
    void DisconnectOverlayEvents() override { }

    // IAnalysisObjectInfo
    int GetObjectId() const override { return mId; }
    QString GetName() const override { return mName; }

    void SetFlag(bool flag) override { mFlag = flag; }
    bool GetFlag() const override { return mFlag; }
    int GetMarkerShape() const override { return mMarkerShape; }
    // Stored unchecked. A number outside MarkerShape is saved as the bad-value text, and Load then
    // keeps the shape the object already has.
    void SetMarkerShape(int shape) override { mMarkerShape = shape; }
    int GetLineThickness() const override { return mLineThickness; }
    void SetLineThickness(int thickness) override { mLineThickness = thickness; }
    int GetMarkerSize() const override { return mMarkerSize; }
    void SetMarkerSize(int size) override { mMarkerSize = size; }
    QColor GetColor() const override { return mColor; }
    // Only the stored colour changes here; whoever calls it, or a subclass that overrides it, sees
    // to the repainting.
    void SetColor(const QColor& color) override { mColor = color; }
    int GetColorMode() const override { return mColorMode; }
    void SetColorMode(int mode) override { mColorMode = mode; }
    QGradient GetGradient() const override { return mGradient; }
    void SetGradient(const QGradient& gradient) override { mGradient = gradient; }
    ZDataToken GetDataToken() const override { return mDataToken; }
    void SetDataToken(const ZDataToken& token) override { mDataToken = token; }
    bool GetApplyOpacity() const override { return mApplyOpacity; }
    void SetApplyOpacity(bool apply) override { mApplyOpacity = apply; }
    int GetShowVelocityVectors() const override { return mShowVelocityVectors; }
    // Takes a VectorDisplay value. The resultant, X and Y switches are stored separately, so going
    // to Never and back does not lose them.
    void SetShowVelocityVectors(int show) override { mShowVelocityVectors = show; }
    int GetVectorsSkipFrames() const override { return mVectorsSkipFrames; }
    void SetVectorsSkipFrames(int frames) override { mVectorsSkipFrames = frames; }
    bool GetShowVelocityVectorsResultant() const override { return mShowVelocityVectorsResultant; }
    void SetShowVelocityVectorsResultant(bool show) override { mShowVelocityVectorsResultant = show; }
    bool GetShowVelocityVectorsX() const override { return mShowVelocityVectorsX; }
    void SetShowVelocityVectorsX(bool show) override { mShowVelocityVectorsX = show; }
    bool GetShowVelocityVectorsY() const override { return mShowVelocityVectorsY; }
    void SetShowVelocityVectorsY(bool show) override { mShowVelocityVectorsY = show; }
    int GetShowAccelVectors() const override { return mShowAccelVectors; }
    void SetShowAccelVectors(int show) override { mShowAccelVectors = show; }
    bool GetShowAccelVectorsResultant() const override { return mShowAccelVectorsResultant; }
    void SetShowAccelVectorsResultant(bool show) override { mShowAccelVectorsResultant = show; }
    bool GetShowAccelVectorsX() const override { return mShowAccelVectorsX; }
    void SetShowAccelVectorsX(bool show) override { mShowAccelVectorsX = show; }
    bool GetShowAccelVectorsY() const override { return mShowAccelVectorsY; }
    void SetShowAccelVectorsY(bool show) override { mShowAccelVectorsY = show; }
    QColor GetVelocityVectorsColor() const override { return mVelocityVectorsColor; }
    void SetVelocityVectorsColor(const QColor& color) override { mVelocityVectorsColor = color; }
    QColor GetAccelVectorsColor() const override { return mAccelVectorsColor; }
    void SetAccelVectorsColor(const QColor& color) override { mAccelVectorsColor = color; }
    int GetVelocityVectorsZoom() const override { return mVelocityVectorsZoom; }
    // Takes a level, not a factor: 1 stands for double length. The value is stored as given; the
    // clamp to the offered range is in Load.
    void SetVelocityVectorsZoom(int zoom) override { mVelocityVectorsZoom = zoom; }
    void GetVelocityVectorsZoomRange(int& minimum, int& maximum) const override;
    int GetAccelVectorsZoom() const override { return mAccelVectorsZoom; }
    void SetAccelVectorsZoom(int zoom) override { mAccelVectorsZoom = zoom; }
    void GetAccelVectorsZoomRange(int& minimum, int& maximum) const override;
    int GetVelocityVectorsLineWidth() const override { return mVelocityVectorsLineWidth; }
    // Holds a thickness value of the kind LineThickness can name, not a width in pixels;
    // GetLineWidth turns such a value into one to draw with.
    void SetVelocityVectorsLineWidth(int width) override { mVelocityVectorsLineWidth = width; }
    int GetAccelVectorsLineWidth() const override { return mAccelVectorsLineWidth; }
    void SetAccelVectorsLineWidth(int width) override { mAccelVectorsLineWidth = width; }
    int GetOpacity() const override { return mOpacity; }
    void SetOpacity(int opacity) override { mOpacity = opacity; }
    void SetBatchUpdate(bool batch) override { mBatchUpdate = batch; }

    // 2 to the power of the level.
    static double GetVectorZoomFactor(int level);
    // Not const and not static, unlike the zoom factor, because it asks the appearance provider
    // found through this item.
    double GetLineWidth(int thickness);

    // Writes the keys on the element the overlay gives; reads them back (not the kind).
    void Save(QDomElement& element) override;
    // Reads onto the current state, so a key that is missing mostly leaves the field as it was. It
    // sets the fields directly, without the setters, and raises no NameChanged.
    void Load(QDomElement& element) override;

protected:
    bool mBatchUpdate = false;
    QString mName;
    // Stays -1 until SetId or Load gives a number; Load itself falls back to 1.
    int mId = -1;
    bool mFlag = false;
    // The wanted visibility, not the actual one: the item may be hidden by the overlay while this
    // is true. The constructor replaces the default with the item's own state.
    bool mVisible = true;
    int mMarkerShape = Cross;
    int mMarkerSize = Medium;
    // Remains an invalid QColor if the constructor finds no appearance provider and nobody sets or
    // loads a colour.
    QColor mColor;
    int mColorMode = SingleColor;
    ZDataToken mDataToken;
    // QGradient holds the type and the coordinates itself, so copying a QLinearGradient into it
    // keeps it linear. The constructor adds the colour stops.
    QGradient mGradient { QLinearGradient() };
    // Applies to the track, apart from the two vector widths below, and is not among the keys that
    // Save writes here.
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
    // Level 0 is a factor of 1, so vectors start unscaled.
    int mVelocityVectorsZoom = 0;
    int mAccelVectorsZoom = 0;
    int mVelocityVectorsLineWidth = 0;
    int mAccelVectorsLineWidth = 0;
    int mOpacity = 255;
};
