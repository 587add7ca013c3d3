#pragma once
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

// An object of the property protocol for the property framework's tests: 30 properties, one of every
// property value type among them, with metadata that faces the panels (1), the tool bar (2) and the
// menus (4) in several mixes, nested categories, an enumeration and flags whose notify signals carry
// the value, a constant property, a command, a signal and slot pair, and properties that no view
// shows. It declares the signals of the observed-object protocol, counts its notify signals and its
// metadata requests, and can refuse new titles. Main thread.
class DemoObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ GetTitle WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(bool Visible MEMBER mVisible)
    Q_PROPERTY(int Count MEMBER mCount)
    Q_PROPERTY(double Scale MEMBER mScale)
    Q_PROPERTY(QColor LineColour MEMBER mLineColour)
    Q_PROPERTY(QFont LabelFont MEMBER mLabelFont)
    Q_PROPERTY(ZPhysicalQuantity Threshold MEMBER mThreshold)
    Q_PROPERTY(ZListType LineStyle MEMBER mLineStyle)
    Q_PROPERTY(ZButtonGroupType Alignment MEMBER mAlignment)
    Q_PROPERTY(ZListWithStateType AutoScale MEMBER mAutoScale)
    Q_PROPERTY(ZPixmapListType Marker MEMBER mMarker)
    Q_PROPERTY(ZCheckListType Statistics MEMBER mStatistics)
    Q_PROPERTY(ZCheckListWithStateType CurveFits MEMBER mCurveFits)
    Q_PROPERTY(ZIntMinMaxType Limits MEMBER mLimits)
    Q_PROPERTY(ZIntRangeButtonType Opacity MEMBER mOpacity)
    Q_PROPERTY(ZIntRangeSliderType Smoothing MEMBER mSmoothing)
    Q_PROPERTY(ZIntRangeWithStateType Window MEMBER mWindow)
    Q_PROPERTY(ZDoubleRangeType Zoom MEMBER mZoom)
    Q_PROPERTY(ZDoubleType Offset MEMBER mOffset)
    Q_PROPERTY(ZCommand Reset READ GetReset NOTIFY ResetPressed)
    Q_PROPERTY(ZDataTokenProperty Source MEMBER mSource)
    Q_PROPERTY(Shape MarkerShape READ GetMarkerShape WRITE SetMarkerShape NOTIFY MarkerShapeChanged)
    Q_PROPERTY(Edges Borders READ GetBorders WRITE SetBorders NOTIFY BordersChanged)
    Q_PROPERTY(int Version READ GetVersion CONSTANT)
    Q_PROPERTY(QString Units MEMBER mUnits)
    Q_PROPERTY(QString Comment MEMBER mComment)
    Q_PROPERTY(double LeftWidth MEMBER mLeftWidth)
    Q_PROPERTY(double RightWidth MEMBER mRightWidth)
    Q_PROPERTY(QString Label MEMBER mLabel)
    Q_PROPERTY(int Level READ GetLevel WRITE SetLevel NOTIFY LevelChanged)

public:
    // Two keys share a value, so positions and values differ: the positions 0, 1, 2 are 0, 2, 5.
    enum Shape { Circle = 0, Round = 0, Square = 2, Triangle = 5 };
    Q_ENUM(Shape)
    // Three single bits and a mix of two.
    enum Edge { NoEdge = 0, Left = 1, Top = 2, Right = 4, Sides = Left | Right };
    Q_DECLARE_FLAGS(Edges, Edge)
    Q_FLAG(Edges)

    static constexpr int PropertyCount = 30;
    // The nested category of the two widths, the first level and the second joined in memory.
    static QString AxesCategory(const QString& side);

    explicit DemoObject(QObject* parent = nullptr);
    // Registers the value types of the properties with their comparators, as the application does at
    // start-up, for the programs that stand without it.
    static void RegisterValueTypes();

    Q_INVOKABLE QString GetMetaData(QString propertyName);

    QString GetTitle() const { return mTitle; }
    // Keeps the title it has while mRefuseTitles is set.
    void SetTitle(const QString& title)
    {
        if (!mRefuseTitles)
            mTitle = title;
    }
    ZCommand GetReset() const { return ZCommand(); }
    Shape GetMarkerShape() const { return mMarkerShape; }
    void SetMarkerShape(Shape shape) { mMarkerShape = shape; }
    Edges GetBorders() const { return mBorders; }
    void SetBorders(Edges borders) { mBorders = borders; }
    int GetVersion() const { return 3; }
    int GetLevel() const { return mLevel; }
    // Refuses levels below 0, keeping the one it had.
    void SetLevel(int level);

    // The values the notify signals carried, in order.
    QVariantList mNotified;
    int mSliderPresses = 0;
    bool mRefuseTitles = false;
    // GetMetaData calls per property name.
    QHash<QString, int> mMetaDataRequests;

signals:
    void UpdateProperties(bool metaData);
    void UpdateProperty(QObject* object, const char* propertyName, const bool metaData);
    void RebuildBrowser();
    void ReinitializePropertyUI(QObject* object, const char* propertyName, const bool metaData);
    void TitleChanged(const QString& title);
    void ResetPressed();
    void MarkerShapeChanged(Shape shape);
    void BordersChanged(Edges borders);
    void LevelChanged(int level);

public slots:
    void SlotSliderPressed() { ++mSliderPresses; }

private:
    QString mTitle = QStringLiteral("Demo");
    bool mVisible = true;
    int mCount = 4;
    double mScale = 1.5;
    QColor mLineColour = Qt::red;
    QFont mLabelFont;
    ZPhysicalQuantity mThreshold;
    ZListType mLineStyle { 1, { QStringLiteral("Solid"), QStringLiteral("Dashed") } };
    ZButtonGroupType mAlignment { 0,
        { QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right") } };
    ZListWithStateType mAutoScale { 0, { QStringLiteral("Grow"), QStringLiteral("Fit") }, true };
    ZPixmapListType mMarker;
    ZCheckListType mStatistics;
    ZCheckListWithStateType mCurveFits;
    ZIntMinMaxType mLimits;
    ZIntRangeButtonType mOpacity { 0, 255, 128 };
    ZIntRangeSliderType mSmoothing { 3, 51, 7 };
    ZIntRangeWithStateType mWindow { 1, 10, 2, false };
    ZDoubleRangeType mZoom { 0.5, 4.0, 1.0 };
    ZDoubleType mOffset { 0.25, QStringLiteral("1/4") };
    ZDataTokenProperty mSource;
    Shape mMarkerShape = Square;
    Edges mBorders = Left;
    QString mUnits;
    QString mComment;
    double mLeftWidth = 10.0;
    double mRightWidth = 12.0;
    QString mLabel;
    int mLevel = 1;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DemoObject::Edges)
