/*
 * Checks the PropertyUtils helpers against small QObjects: which views show a property, how
 * enumeration values and flags turn into positions, how a write reaches an object and is
 * announced, and what the small pictures contain. The facing tests build or fetch metadata XML and
 * query it, while the writing tests start from a new DemoObject and read back its values and its
 * mNotified list. The classes declared here carry Q_OBJECT inside a .cpp, so their moc output has
 * to be included at the end. The picture tests use QPixmap, QStyle and QWidget, which need a
 * running QApplication.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/properties/DemoObject.h"

#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMetaEnum>
#include <QPixmap>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// An own class whose one property faces the panels only.
class PanelOnlyObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Size MEMBER mSize)

public:
    // Q_INVOKABLE puts the method into the meta-object, so it can be found and called by name
    // without knowing the C++ class. The tests reach it through HasFacingProperties, never
    // directly.
    Q_INVOKABLE QString GetMetaData(QString propertyName)
    {
        ZPropertyMetaData data(propertyName);
        // Any other name leaves the record empty, and an empty record gives an empty text. Facing
        // 1 sets the lowest bit alone, so view 1 matches and view 2 does not.
        if (propertyName == QLatin1String("Size"))
            data.SetFacing(1);
        return data.ToXml();
    }

private:
    // MEMBER lets the meta-object read and write the field without accessors.
    int mSize = 0;
};

// Declares properties but no metadata, and adds none to its base's.
class PlainObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Size MEMBER mSize)

private:
    int mSize = 0;
};

// Q_OBJECT gives this class a meta-object of its own that declares no properties. A search
// starting here finds nothing and has to go on to the base class to reach Size.
class DerivedPanelObject : public PanelOnlyObject
{
    Q_OBJECT
};

// The facing goes in as text instead of through SetFacing, so that values which are no number,
// such as "panels", can be tried too. The record is named "Shown", and queries must use the same
// name.
QString FacingXml(const QString& facing)
{
    ZPropertyMetaData data("Shown");
    data.SetAttribute("facing", facing);
    // A second attribute keeps the record from being empty when the facing is an empty text.
    data.SetDisplayName("x");
    return data.ToXml();
}

TEST(PropertyUtilsFacing, AViewShowsAPropertyWhoseFacingSharesItsBit)
{
    struct Case
    {
        QString mFacing;
        int mView;
        bool mShown;
    };
    // A view matches when its bit is set in the facing: 6 is 0b110, so 6 & 1 is 0 and hidden,
    // while 6 & 2 and 6 & 4 are not 0 and shown. A facing of 0, an empty one or one that is no
    // number matches no view, not even the full mask 7.
    const Case cases[] = {
        { "6", 1, false },
        { "6", 2, true },
        { "6", 4, true },
        { "7", 4, true },
        { "1", 1, true },
        { "1", 2, false },
        { "0", 7, false },
        { "", 7, false },
        { "panels", 1, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropertyUtils::IsFacing("Shown", FacingXml(c.mFacing), c.mView), c.mShown)
            << c.mFacing.toStdString() << " for " << c.mView;
    // The bits would match here, 7 against 7. The result is false because the asked name differs
    // from the name the record was made with.
    EXPECT_FALSE(PropertyUtils::IsFacing("Other", FacingXml("7"), 7));
}

TEST(PropertyUtilsFacing, ObjectsAreAskedPerOwnClassAndQtClassesEndTheWalk)
{
    DemoObject demo;
    PanelOnlyObject panel;
    DerivedPanelObject derived;
    PlainObject plain;
    QObject qt;

    EXPECT_FALSE(PropertyUtils::IsOwnClass(nullptr));
    EXPECT_FALSE(PropertyUtils::IsOwnClass(&QObject::staticMetaObject));
    EXPECT_TRUE(PropertyUtils::IsOwnClass(demo.metaObject()));

    // The class is passed beside the object because metadata is asked class by class along the
    // inheritance chain. Title answers with 7, which is 1 + 2 + 4 and so covers all three views.
    const QString title = PropertyUtils::InvokeGetMetaData(&demo, demo.metaObject(), "Title");
    EXPECT_EQ(PropertyUtils::GetMetaDataAttribute("Title", title, "facing"), "7");
    EXPECT_TRUE(PropertyUtils::InvokeGetMetaData(nullptr, demo.metaObject(), "Title").isEmpty());
    // A class without a GetMetaData method yields an empty text, the same answer as a null object,
    // so callers need no separate check.
    EXPECT_TRUE(PropertyUtils::InvokeGetMetaData(&plain, plain.metaObject(), "Size").isEmpty());
    // A class the object is no instance of is not called on it.
    EXPECT_TRUE(PropertyUtils::InvokeGetMetaData(&plain, demo.metaObject(), "Title").isEmpty());

    struct Case
    {
        const char* mWhat;
        QObject* mObject;
        // A mask of view bits; a property counts when it shares at least one of them.
        int mFacing;
        bool mHas;
    };
    // The object without metadata has nothing for mask 1 but does for mask 7: the full mask
    // accepts any property of an own class, described or not. A bare QObject still fails with 7,
    // because its class is not an own one.
    const Case cases[] = {
        { "demo for panels", &demo, 1, true },
        { "demo for tool bars", &demo, 2, true },
        { "demo for menus", &demo, 4, true },
        { "panel-only for panels", &panel, 1, true },
        { "panel-only for tool bars", &panel, 2, false },
        { "through its base", &derived, 1, true },
        { "no metadata", &plain, 1, false },
        { "no metadata, any property", &plain, 7, true },
        { "a Qt class", &qt, 7, false },
        { "no object", nullptr, 7, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropertyUtils::HasFacingProperties(c.mObject, c.mFacing), c.mHas) << c.mWhat;
}

// The shared fixture describes every property but one, for the views its facing bits name.
TEST(PropertyUtilsFacing, TheDemoObjectDescribesItsPropertiesForTheirViews)
{
    DemoObject demo;
    const QMetaObject* meta = demo.metaObject();
    // propertyOffset leaves out inherited properties such as objectName. This is an ASSERT because
    // the totals below mean nothing if the number of properties is off.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), DemoObject::PropertyCount);
    QStringList undescribed;
    int panels = 0;
    int toolBars = 0;
    int menus = 0;
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
        const QString name = QString::fromLatin1(meta->property(index).name());
        // A property of an unknown type could not travel in a QVariant, so it could be neither
        // read nor written by index.
        EXPECT_NE(meta->property(index).userType(), int(QMetaType::UnknownType)) << name.toStdString();
        const QString xml = PropertyUtils::InvokeGetMetaData(&demo, meta, name);
        if (xml.isEmpty())
            undescribed << name;
        // One property can add to several totals, since its facing is a set of bits: Title with 7
        // adds to all three. The totals therefore do not sum to the number of properties, and a
        // new property in the fixture must be counted in each view it faces.
        panels += PropertyUtils::IsFacing(name, xml, 1) ? 1 : 0;
        toolBars += PropertyUtils::IsFacing(name, xml, 2) ? 1 : 0;
        menus += PropertyUtils::IsFacing(name, xml, 4) ? 1 : 0;
    }
    EXPECT_EQ(undescribed, QStringList({ "Comment" }));
    EXPECT_EQ(panels, 24);
    EXPECT_EQ(toolBars, 13);
    EXPECT_EQ(menus, 8);
    // The names become LeftWidth and RightWidth. Their category depends on the side, so it is
    // compared with what AxesCategory gives for that side and not with a fixed text.
    for (const char* side : { "Left", "Right" }) {
        const QString name = QStringLiteral("%1Width").arg(QLatin1String(side));
        const QString xml = PropertyUtils::InvokeGetMetaData(&demo, meta, name);
        EXPECT_EQ(PropertyUtils::GetMetaDataAttribute(name, xml, "Category"),
            DemoObject::AxesCategory(QLatin1String(side)));
    }
}

// An unknown name gives index -1 and with it an invalid QMetaEnum, not a failure. The returned
// value refers to static meta-object data, so it may outlive the call.
QMetaEnum DemoEnum(const char* name)
{
    const QMetaObject& meta = DemoObject::staticMetaObject;
    return meta.enumerator(meta.indexOfEnumerator(name));
}

TEST(PropertyUtilsEnumerations, PositionsCountEachValueOnceAndFlagsNumberTheirSingleBits)
{
    // Circle = 0, Round = 0, Square = 2, Triangle = 5.
    const QMetaEnum shape = DemoEnum("Shape");
    struct Case
    {
        // Both directions share one signature, so a single table can hold rows for either
        // function.
        int (*mTranslate)(const QMetaEnum&, int);
        int mArgument;
        int mResult;
    };
    // Circle and Round share the value 0 and take one position, so the positions are 0 for 0, 1
    // for Square = 2 and 2 for Triangle = 5. Position 3 is past the end and 4 is no value of the
    // enumeration; both give -1.
    const Case enumCases[] = {
        { &PropertyUtils::IndexToEnumValue, 0, 0 },
        { &PropertyUtils::IndexToEnumValue, 1, 2 },
        { &PropertyUtils::IndexToEnumValue, 2, 5 },
        { &PropertyUtils::IndexToEnumValue, 3, -1 },
        { &PropertyUtils::IndexToEnumValue, -1, -1 },
        { &PropertyUtils::EnumValueToIndex, 2, 1 },
        { &PropertyUtils::EnumValueToIndex, 5, 2 },
        { &PropertyUtils::EnumValueToIndex, 4, -1 },
    };
    for (const Case& c : enumCases)
        EXPECT_EQ(c.mTranslate(shape, c.mArgument), c.mResult) << c.mArgument;

    // Left = 1, Top = 2, Right = 4; Sides = 5 has two bits and no number.
    const QMetaEnum edges = DemoEnum("Edges");
    // Bit n stands for the flag at position n: 0b101 picks positions 0 and 2, Left = 1 and Right =
    // 4, which make 5. The directions treat unknown bits differently: position bit 0b1000 fails
    // with -1, while flag value 8 is dropped and leaves 0.
    const Case flagCases[] = {
        { &PropertyUtils::IndexBitsToFlagValue, 0b101, 5 },
        { &PropertyUtils::IndexBitsToFlagValue, 0b1000, -1 },
        { &PropertyUtils::IndexBitsToFlagValue, 0, 0 },
        { &PropertyUtils::IndexBitsToFlagValue, -1, -1 },
        { &PropertyUtils::FlagValueToIndexBits, 0, 0 },
        { &PropertyUtils::FlagValueToIndexBits, 6, 0b110 },
        { &PropertyUtils::FlagValueToIndexBits, 5, 0b101 },
        { &PropertyUtils::FlagValueToIndexBits, 8, 0 },
    };
    for (const Case& c : flagCases)
        EXPECT_EQ(c.mTranslate(edges, c.mArgument), c.mResult) << c.mArgument;
}

// The browser edits enumerations by position and flags by position bits; the object holds its own
// values, and its notify signal tells what it took, in the property's own type.
TEST(PropertyUtilsWriting, WritesTranslateBrowserFormsAndAnnounceWhatTheObjectHolds)
{
    // mWritten and mOld are in the browser's form, mHeld and mNotified in the object's. An invalid
    // mOld means that nothing was written.
    struct Case
    {
        const char* mWhat;
        const char* mProperty;
        QVariant mWritten;
        QVariant mOld;
        QVariant mHeld;
        QVariantList mNotified;
    };
    // For MarkerShape, position 2 is written and stored as Triangle = 5; the old Square = 2 comes
    // back as position 1, and the signal carries 5. For Level the object keeps 1 instead of -1,
    // and the signal reports that 1. Positions or bits that cannot be translated leave the object
    // unchanged and send no signal.
    const Case cases[] = {
        { "a text", "Title", "Speed", "Demo", "Speed", { "Speed" } },
        { "an enumeration position", "MarkerShape", 2, 1, int(DemoObject::Triangle), { 5 } },
        { "flag position bits", "Borders", 0b110, 0b001, int(DemoObject::Top | DemoObject::Right), { 6 } },
        { "a value the object refuses", "Level", -1, 1, 1, { 1 } },
        { "a position the enumeration lacks", "MarkerShape", 3, QVariant(), int(DemoObject::Square), {} },
        { "a flag bit the enumeration lacks", "Borders", 0b1000, QVariant(), int(DemoObject::Left), {} },
        { "no notify signal", "Count", 9, 4, 9, {} },
        { "an invalid value", "Title", QVariant(), QVariant(), "Demo", {} },
    };
    for (const Case& c : cases) {
        // A new object for each row, so the old value is the default and mNotified holds the
        // signals of this write alone.
        DemoObject demo;
        const int index = demo.metaObject()->indexOfProperty(c.mProperty);
        const QVariant old = PropertyUtils::WriteProperty(&demo, c.mWritten, index);
        EXPECT_EQ(old, c.mOld) << c.mWhat;
        const QVariant held = demo.property(c.mProperty);
        // An enumeration or flags property may read back as a variant of its own type, which need
        // not equal an int variant. Both sides are therefore compared as numbers.
        if (c.mHeld.userType() == QMetaType::Int)
            EXPECT_EQ(held.toInt(), c.mHeld.toInt()) << c.mWhat;
        else
            EXPECT_EQ(held, c.mHeld) << c.mWhat;
        EXPECT_EQ(demo.mNotified, c.mNotified) << c.mWhat;
    }
    // A null object and an index without a property both give an invalid variant, the same answer
    // as a refused translation.
    EXPECT_FALSE(PropertyUtils::WriteProperty(nullptr, 1, 0).isValid());
    DemoObject demo;
    EXPECT_FALSE(PropertyUtils::WriteProperty(&demo, 1, 999).isValid());
}

TEST(PropertyUtilsWriting, NotifyingAloneWritesNothing)
{
    DemoObject demo;
    const QMetaObject* meta = demo.metaObject();
    // Each call sends the property's notify signal with the given value, although the object holds
    // another. Count has no notify signal and the null object has nothing to send, so those two
    // calls leave no entry in the list below.
    PropertyUtils::NotifyPropertyChanged(&demo, "Other", meta->indexOfProperty("Title"));
    PropertyUtils::NotifyPropertyChanged(&demo, 7, meta->indexOfProperty("Level"));
    PropertyUtils::NotifyPropertyChanged(
        &demo, QVariant::fromValue(ZCommand()), meta->indexOfProperty("Reset"));
    PropertyUtils::NotifyPropertyChanged(&demo, 3, meta->indexOfProperty("Count"));
    PropertyUtils::NotifyPropertyChanged(nullptr, 3, 0);
    EXPECT_EQ(demo.mNotified, QVariantList({ "Other", 7, "reset" }));
    EXPECT_EQ(demo.GetTitle(), "Demo");
    EXPECT_EQ(demo.GetLevel(), 1);
}

// Converting to one fixed format without premultiplied alpha makes the channels comparable
// whatever format the pixmap is stored in: red at half alpha reads as about 255, not as about 128.
QRgb PixelAt(const QPixmap& pixmap, int x, int y)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

TEST(PropertyUtilsPictures, SwatchesShowTheColourWithAnOpaqueCoreWhenSeeThrough)
{
    const QPixmap opaque = PropertyUtils::MakeColorSwatchPixmap(QBrush(Qt::red));
    ASSERT_EQ(opaque.size(), QSize(12, 12));
    for (const QPoint& point : { QPoint(0, 0), QPoint(11, 11), QPoint(6, 6) })
        EXPECT_EQ(PixelAt(opaque, point.x(), point.y()), qRgba(255, 0, 0, 255));

    // The brush has alpha 128. The points (3, 3) and (8, 8) lie in the opaque core, while (1, 1)
    // and (9, 9) lie outside it and keep the brush's own alpha.
    const QPixmap seeThrough = PropertyUtils::MakeColorSwatchPixmap(QBrush(QColor(255, 0, 0, 128)));
    const QRgb border = PixelAt(seeThrough, 1, 1);
    EXPECT_EQ(qAlpha(border), 128);
    // Storing a colour multiplied by its alpha and dividing again can round, so red is allowed to
    // fall a little short of 255.
    EXPECT_GT(qRed(border), 250);
    for (const QPoint& point : { QPoint(3, 3), QPoint(8, 8) })
        EXPECT_EQ(PixelAt(seeThrough, point.x(), point.y()), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(PixelAt(seeThrough, 9, 9)), 128);
    EXPECT_FALSE(PropertyUtils::MakeColorSwatchIcon(QBrush(Qt::blue)).isNull());
}

TEST(PropertyUtilsPictures, IndicatorsSamplesAndTextsOfSwitchesAndFonts)
{
    QStyle* style = QApplication::style();
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight);
    const QIcon on = PropertyUtils::MakeCheckIndicatorIcon(true);
    const QIcon off = PropertyUtils::MakeCheckIndicatorIcon(false);
    ASSERT_FALSE(on.isNull());
    // The icon is never lower than it is wide: an indicator of 13 by 10 would give 13 by 13, and
    // one of 13 by 16 stays as it is. The sizes come from the style, so they are asked here and
    // not fixed.
    EXPECT_EQ(on.availableSizes().value(0), QSize(width, std::max(width, height)));
    EXPECT_NE(on.pixmap(width, height).toImage(), off.pixmap(width, height).toImage());

    QFont font(QStringLiteral("DejaVu Sans"));
    const QPixmap sample = PropertyUtils::MakeFontSamplePixmap(font);
    ASSERT_EQ(sample.size(), QSize(16, 16));
    const QImage image = sample.toImage();
    // Counts pixels that are not fully transparent. More than none shows that something was drawn,
    // and fewer than all 256 that the background stayed see-through, without depending on the
    // exact glyph shape.
    int inked = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    EXPECT_GT(inked, 0);
    EXPECT_LT(inked, 16 * 16);
    EXPECT_EQ(PropertyUtils::FontFamilyText(font), "[" + font.family() + "]");

    QWidget host;
    // The layout belongs to host, which deletes it.
    auto* layout = new QHBoxLayout(&host);
    PropertyUtils::SetEditorLayoutMargins(layout);
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 0, 0, 0));
    // The direction is a setting of the whole application, so it is put back right after the call
    // or later tests would run mirrored. QMargins takes left, top, right, bottom: the 4 pixels
    // move from the left side to the right.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    PropertyUtils::SetEditorLayoutMargins(layout);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 4, 0));
    PropertyUtils::SetEditorLayoutMargins(nullptr);
}

} // namespace

#include "PropertyUtilsTest.moc"
