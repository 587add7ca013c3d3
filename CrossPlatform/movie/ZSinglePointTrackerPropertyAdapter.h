/*
 * Offers the settings of one tracked object as Qt properties, so that a property surface can read,
 * write and describe them by name without knowing the overlay's types. SetTrackedObject chooses
 * the object held in mObject, and the accessors answer for that object. The signals ask the
 * surfaces to read a value, an editor or the whole adapter again, while GetMetaData, callable by
 * name, describes a property to them. The two flags given at construction tell the track adapter
 * and the vector adapter apart.
 */
#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QColor>
#include <QObject>
#include <QString>

// Used here only through pointers and references, so declarations are enough. ZCommand needs its
// full header, since GetCommand builds one inline.
class ContextMenuRequestEventArgs;
class IOverlayObject;
class IOverlayTrackedObject;

// One tracked object of a movie's analysis overlay in the property surfaces. Each object has two: the
// track adapter offers the name, visibility, colour, opacity and markers, the vector adapter the
// velocity and acceleration vectors; both carry every property. Made and owned by the video analysis
// services; the object is not owned. Reads give neutral values and writes do nothing while no object
// is bound. Main thread.
class ZSinglePointTrackerPropertyAdapter : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(bool Visible READ IsVisible WRITE SetVisible)
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)
    Q_PROPERTY(bool ApplyOpacity READ GetApplyOpacity WRITE SetApplyOpacity)
    Q_PROPERTY(ZIntRangeSliderType Opacity READ GetOpacity WRITE SetOpacity)
    Q_PROPERTY(ZListType LineThickness READ GetLineThickness WRITE LineThickness)
    Q_PROPERTY(ZListType MarkerSize READ GetMarkerSize WRITE SetMarkerSize)
    Q_PROPERTY(ZListType MarkerShape READ GetMarkerShape WRITE SetMarkerShape)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY signalProperties)
    Q_PROPERTY(ZListType ShowVelocityVectors READ GetShowVelocityVectors WRITE SetShowVelocityVectors)
    Q_PROPERTY(bool ShowVelocityVectorsX READ GetShowVelocityVectorsX WRITE SetShowVelocityVectorsX)
    Q_PROPERTY(bool ShowVelocityVectorsY READ GetShowVelocityVectorsY WRITE SetShowVelocityVectorsY)
    Q_PROPERTY(bool ShowVelocityVectorsResultant READ GetShowVelocityVectorsResultant WRITE
            SetShowVelocityVectorsResultant)
    Q_PROPERTY(QColor VelocityVectorsColor READ GetVelocityVectorsColor WRITE SetVelocityVectorsColor)
    Q_PROPERTY(
        ZListType VelocityVectorsLineWidth READ GetVelocityVectorsLineWidth WRITE SetVelocityVectorsLineWidth)
    Q_PROPERTY(ZListType VelocityVectorsZoom READ GetVelocityVectorsZoom WRITE SetVelocityVectorsZoom)
    Q_PROPERTY(ZListType ShowAccelVectors READ GetShowAccelVectors WRITE SetShowAccelVectors)
    Q_PROPERTY(bool ShowAccelVectorsX READ GetShowAccelVectorsX WRITE SetShowAccelVectorsX)
    Q_PROPERTY(bool ShowAccelVectorsY READ GetShowAccelVectorsY WRITE SetShowAccelVectorsY)
    Q_PROPERTY(
        bool ShowAccelVectorsResultant READ GetShowAccelVectorsResultant WRITE SetShowAccelVectorsResultant)
    Q_PROPERTY(QColor AccelVectorsColor READ GetAccelVectorsColor WRITE SetAccelVectorsColor)
    Q_PROPERTY(ZListType AccelVectorsLineWidth READ GetAccelVectorsLineWidth WRITE SetAccelVectorsLineWidth)
    Q_PROPERTY(ZListType AccelVectorsZoom READ GetAccelVectorsZoom WRITE SetAccelVectorsZoom)
    Q_PROPERTY(int VectorsSkipFrames READ GetVectorsSkipFrames WRITE SetVectorsSkipFrames)

public:
    // Two plain bools in a row: exchanged arguments compile without a word. There are no defaults,
    // so the maker has to state both.
    ZSinglePointTrackerPropertyAdapter(bool trackGroup, bool vectorGroup);
    ~ZSinglePointTrackerPropertyAdapter() override;

    // Null unbinds.
    void SetTrackedObject(IOverlayTrackedObject* object);
    // Null while unbound. The pointer is borrowed, so a caller must neither delete it nor keep it
    // past the object's life.
    IOverlayTrackedObject* GetTrackedObject() const { return mObject; }
    // Carries no state: each read builds a new command, so the value does not vary with the
    // object. The property has no WRITE; its NOTIFY signal is signalProperties.
    ZCommand GetCommand() const { return ZCommand(); }
    // The item text of a zoom power: the factor 2 to the power, or its reciprocal below 0.
    static QString FormatZoomPower(int power);

    QString GetName();
    // Stored without surrounding white space.
    void SetName(const QString& name);
    bool IsVisible();
    void SetVisible(bool visible);
    // A ZListType holds the items together with the chosen index, so one read gives an editor both
    // its choices and the current one.
    ZListType GetMarkerSize();
    void SetMarkerSize(ZListType size);
    ZListType GetMarkerShape();
    void SetMarkerShape(ZListType shape);

    // The accessors from here on are virtual. Access by property name reaches an override too,
    // because the code moc generates calls them as ordinary members.
    virtual QColor GetColor();
    virtual void SetColor(const QColor& color);
    // The colour mode has no Q_PROPERTY above, so it can be reached from C++ but not by property
    // name.
    virtual int GetColorMode();
    virtual void SetColorMode(int mode);
    virtual ZListType GetLineThickness();
    // The WRITE accessor of the LineThickness property, without the usual Set. The Q_PROPERTY line
    // names it, so the two must be renamed together.
    virtual void LineThickness(ZListType thickness);
    virtual bool GetApplyOpacity();
    virtual void SetApplyOpacity(bool apply);
    virtual ZListType GetShowVelocityVectors();
    virtual void SetShowVelocityVectors(ZListType mode);
    virtual int GetVectorsSkipFrames();
    virtual void SetVectorsSkipFrames(int frames);
    // The six component switches make the surfaces read everything again.
    virtual bool GetShowVelocityVectorsResultant();
    virtual void SetShowVelocityVectorsResultant(bool show);
    virtual bool GetShowVelocityVectorsX();
    virtual void SetShowVelocityVectorsX(bool show);
    virtual bool GetShowVelocityVectorsY();
    virtual void SetShowVelocityVectorsY(bool show);
    virtual ZListType GetShowAccelVectors();
    virtual void SetShowAccelVectors(ZListType mode);
    virtual bool GetShowAccelVectorsResultant();
    virtual void SetShowAccelVectorsResultant(bool show);
    virtual bool GetShowAccelVectorsX();
    virtual void SetShowAccelVectorsX(bool show);
    virtual bool GetShowAccelVectorsY();
    virtual void SetShowAccelVectorsY(bool show);
    virtual QColor GetAccelVectorsColor();
    virtual void SetAccelVectorsColor(const QColor& color);
    virtual QColor GetVelocityVectorsColor();
    virtual void SetVelocityVectorsColor(const QColor& color);
    // One item per power of the object's range, at the current power.
    virtual ZListType GetVelocityVectorsZoom();
    virtual void SetVelocityVectorsZoom(ZListType zoom);
    virtual ZListType GetAccelVectorsZoom();
    virtual void SetAccelVectorsZoom(ZListType zoom);
    virtual ZListType GetVelocityVectorsLineWidth();
    virtual void SetVelocityVectorsLineWidth(ZListType width);
    virtual ZListType GetAccelVectorsLineWidth();
    virtual void SetAccelVectorsLineWidth(ZListType width);
    virtual ZIntRangeSliderType GetOpacity();
    virtual void SetOpacity(ZIntRangeSliderType opacity);

signals:
    // Carries the adapter itself, so that one receiver connected to several adapters can tell
    // whose property is meant. The name is a bare pointer: a receiver that keeps it depends on how
    // long the string lives.
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    // Names neither object nor property, so a receiver has to take it as being about the adapter
    // as a whole.
    void UpdateProperties(bool updateMeta);
    void signalProperties();

public slots:
    void slotProperties();

private:
    // Private to C++ callers, yet still callable by name through the meta-object, which does not
    // check access. The name and the QString parameter are therefore part of the contract with the
    // surfaces.
    Q_INVOKABLE virtual QString GetMetaData(QString propertyName);

    void OnContextMenuRequested(IOverlayObject* object, const ContextMenuRequestEventArgs& arguments);
    void OnObjectDestroyed(IOverlayObject* object);
    void Unsubscribe();

    // Starts null, so a new adapter is unbound until SetTrackedObject is called.
    IOverlayTrackedObject* mObject = nullptr;
    // Neither flag has an initialiser here, so the constructor must set both before anything reads
    // them.
    bool mTrackGroup;
    bool mVectorGroup;
};
