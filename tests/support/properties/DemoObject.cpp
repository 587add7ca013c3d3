/*
 * Supplies the behaviour behind the demo object's declared properties: starting values, a record
 * of its notify signals, type registration and metadata. The constructor wires each notify signal
 * to one shared list, so a test reads the emissions in order. The metadata method looks a property
 * up by name, fills a record and returns it as XML, counting the request on the way. Value types
 * should be registered before properties are compared or passed by name through the meta-object
 * system.
 */
#include "tests/support/properties/DemoObject.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QStringList>

QString DemoObject::AxesCategory(const QString& side)
{
    // Gives one string with both levels in it, so the side must not contain the separator itself.
    return QStringLiteral("Axes") + QChar(ZPropertyMetaData::CategorySeparator) + side;
}

DemoObject::DemoObject(QObject* parent)
    : QObject(parent)
{
    mStatistics.mNames = QStringList({ QStringLiteral("Mean"), QStringLiteral("Area") });
    mCurveFits.mNames = QStringList({ QStringLiteral("Linear"), QStringLiteral("Quadratic") });
    mCurveFits.mChecks.insert(1, true);
    mMarker = ZPixmapListType(0, { QStringLiteral("circle.png"), QStringLiteral("square.png") });
    // The setters of this class emit nothing, so an entry appears only when the signal is emitted
    // by whoever changes the property.
    connect(this, &DemoObject::TitleChanged, this, [this](const QString& title) { mNotified << title; });
    // Stored as the enumeration's number and not its position: Square is recorded as 2 although it
    // is the second distinct value.
    connect(this, &DemoObject::MarkerShapeChanged, this, [this](Shape shape) { mNotified << int(shape); });
    // The flags are stored as their combined bits, so Left with Top gives 3.
    connect(this, &DemoObject::BordersChanged, this, [this](Edges borders) { mNotified << int(borders); });
    connect(this, &DemoObject::LevelChanged, this, [this](int level) { mNotified << level; });
    // This signal carries no value, so a fixed word marks its place in the list.
    connect(this, &DemoObject::ResetPressed, this, [this] { mNotified << QStringLiteral("reset"); });
}

void DemoObject::RegisterValueTypes()
{
    ZListType::RegisterMetaType();
    ZButtonGroupType::RegisterMetaType();
    ZListWithStateType::RegisterMetaType();
    ZPixmapListType::RegisterMetaType();
    ZCheckListType::RegisterMetaType();
    ZCheckListWithStateType::RegisterMetaType();
    ZIntMinMaxType::RegisterMetaType();
    ZIntRangeButtonType::RegisterMetaType();
    ZIntRangeSliderType::RegisterMetaType();
    ZIntRangeWithStateType::RegisterMetaType();
    ZDoubleRangeType::RegisterMetaType();
    ZDoubleType::RegisterMetaType();
    ZCommand::RegisterMetaType();
    ZDataTokenProperty::RegisterMetaType();
    qRegisterMetaType<ZPhysicalQuantity>("ZPhysicalQuantity");
    // The comparators let two variants holding quantities be compared by value. The static makes
    // this run once however often the method is called, since Qt warns when comparators are
    // registered for a type a second time.
    static const bool quantities = QMetaType::registerComparators<ZPhysicalQuantity>();
    Q_UNUSED(quantities)
}

void DemoObject::SetLevel(int level)
{
    // Zero is accepted. On a new object -1 leaves the level at 1, and the caller gets no sign of
    // the refusal.
    if (level >= 0)
        mLevel = level;
}

QString DemoObject::GetMetaData(QString propertyName)
{
    // The index operator starts a new name at 0, so the first request makes it 1. Unknown names
    // are counted too.
    ++mMetaDataRequests[propertyName];
    ZPropertyMetaData data(propertyName);
    const QString& name = propertyName;
    // The comparison is exact and case-sensitive, and the names must match the property
    // declarations: a property renamed there but not here falls through the whole chain and
    // silently gets an empty record.
    if (name == QLatin1String("Title")) {
        // The number is a sum of the views: 7 is panels, tool bar and menus (1 + 2 + 4), 5 is
        // panels and menus, 6 is tool bar and menus.
        data.SetFacing(7);
        data.SetDisplayName(QStringLiteral("Title"));
        data.SetCategory(QStringLiteral("General"));
        data.SetToolTip(QStringLiteral("The title above the display"));
    } else if (name == QLatin1String("Visible")) {
        data.SetFacing(3);
        data.SetCategory(QStringLiteral("General"));
    } else if (name == QLatin1String("Count")) {
        data.SetFacing(1);
        data.SetIntRange(0, 10, 1);
        data.SetIsTopLevelItem(true);
    } else if (name == QLatin1String("Scale")) {
        data.SetFacing(1);
        data.SetDoubleRange(0.0, 10.0, 3, 0);
        data.SetCategory(QStringLiteral("Appearance"));
    } else if (name == QLatin1String("LineColour")) {
        data.SetFacing(7);
        data.SetDisplayName(QStringLiteral("Line colour"));
        data.SetCategory(QStringLiteral("Appearance"));
    } else if (name == QLatin1String("LabelFont")) {
        data.SetFacing(5);
        data.SetCategory(QStringLiteral("Appearance"));
    } else if (name == QLatin1String("Threshold")) {
        data.SetFacing(1);
    } else if (name == QLatin1String("LineStyle")) {
        data.SetFacing(7);
        data.SetToolBarSeparatorBefore(true);
    } else if (name == QLatin1String("Alignment")) {
        data.SetFacing(3);
    } else if (name == QLatin1String("AutoScale")) {
        data.SetFacing(3);
        data.SetStateDisplayName(QStringLiteral("Auto"));
        data.SetListDisplayName(QStringLiteral("Mode"));
    } else if (name == QLatin1String("Marker")) {
        data.SetFacing(1);
    } else if (name == QLatin1String("Statistics")) {
        data.SetFacing(5);
    } else if (name == QLatin1String("CurveFits")) {
        data.SetFacing(3);
        data.SetStateButtonTriggersMenu(true);
    } else if (name == QLatin1String("Limits")) {
        data.SetFacing(1);
        data.SetIntRangeWithStrings(QStringLiteral("Low"), QStringLiteral("High"), 0, 100, 1);
    } else if (name == QLatin1String("Opacity")) {
        data.SetFacing(2);
        data.SetIntRange(0, 255, 5);
    } else if (name == QLatin1String("Smoothing")) {
        data.SetFacing(3);
        data.SetShowSliderValue(true);
        data.SetMinWidgetWidth(80);
    } else if (name == QLatin1String("Window")) {
        data.SetFacing(2);
        data.SetSliderValuesAreTime(true);
    } else if (name == QLatin1String("Zoom")) {
        data.SetFacing(3);
        // The bounds repeat those mZoom starts with, 0.5 and 4.0; change both together.
        data.SetDoubleRangeWithStep(0.5, 4.0, 0.25, 2, 0);
    } else if (name == QLatin1String("Offset")) {
        data.SetFacing(1);
        data.SetDoubleRange(-1.0, 1.0, 4, 0);
    } else if (name == QLatin1String("Reset")) {
        data.SetFacing(6);
        data.SetIcon(QStringLiteral("general_Reset.ico"));
        data.SetMenuSeparatorBefore(true);
    } else if (name == QLatin1String("Source")) {
        data.SetFacing(1);
        data.SetShowUEDMeasurement(true);
    } else if (name == QLatin1String("MarkerShape")) {
        data.SetFacing(7);
        // One icon for each distinct value in ascending order: 0, 2 and 5. Round shares the value
        // 0 with Circle and so has no icon of its own.
        data.SetEnumIcons({ QStringLiteral("shape_Circle.ico"), QStringLiteral("shape_Square.ico"),
            QStringLiteral("shape_Triangle.ico") });
    } else if (name == QLatin1String("Borders")) {
        data.SetFacing(1);
    } else if (name == QLatin1String("Version")) {
        data.SetFacing(1);
    } else if (name == QLatin1String("Units")) {
        // Described, but for no view.
        data.SetFacing(0);
    } else if (name == QLatin1String("LeftWidth")) {
        data.SetFacing(1);
        // Passes both levels already joined, while the property below sets the first level and
        // appends the second.
        data.SetCategory(AxesCategory(QStringLiteral("Left")));
    } else if (name == QLatin1String("RightWidth")) {
        data.SetFacing(1);
        data.SetCategory(QStringLiteral("Axes"));
        data.AppendCategory(QStringLiteral("Right"));
    } else if (name == QLatin1String("Label")) {
        data.SetFacing(1);
        // The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a
        // signature; string-based connections need them. The slot named here counts its calls in
        // mSliderPresses.
        data.AddSignalSlotPair(QStringLiteral("2sliderPressed()"), QStringLiteral("1SlotSliderPressed()"));
    } else if (name == QLatin1String("Level")) {
        // Menus only: neither the panels nor the tool bar are among its views.
        data.SetFacing(4);
        data.SetUserControlledUndoCommand(true);
    }
    // "Comment" has no metadata: its record stays empty.
    return data.ToXml();
}
