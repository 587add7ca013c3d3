#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/SensorNameTextEdit.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"

#include <QBuffer>
#include <QEvent>
#include <QLabel>
#include <QMap>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EnglishRows : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts()); }
    void TearDown() override
    {
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
};

WirelessDeviceInfo Device(const QString& name, int type, int signal)
{
    WirelessDeviceInfo device;
    device.mName = name;
    device.mType = type;
    device.mSignal = signal;
    return device;
}

// The rows of a column as "name:style", where the style is "row", "double", "none" or the sheet.
QStringList Column(const QVBoxLayout& column)
{
    QStringList lines;
    for (int i = 0; i < column.count(); ++i) {
        auto* row = qobject_cast<BleSensorListItem*>(column.itemAt(i)->widget());
        const QString sheet = row->styleSheet();
        const QString style = sheet.isEmpty()         ? QStringLiteral("none")
            : sheet.contains(QLatin1String("double")) ? QStringLiteral("double")
            : sheet.contains(QLatin1String("1px"))    ? QStringLiteral("row")
                                                      : sheet;
        lines << row->GetName() + QLatin1Char(':') + style;
    }
    return lines;
}

} // namespace

TEST(WirelessDeviceId, TheIdIsALossyHashOfTheName)
{
    const struct
    {
        QString mName;
        int mId;
    } cases[] = {
        { QStringLiteral("Temp 123-456"), 49078848 },
        { QStringLiteral("Short"), 0 },
        { QStringLiteral("Six ch"), 0 },
        { QString(), 0 },
        // Seven characters, none of the last six a number: the codes alone.
        { QStringLiteral("Abcdefg"), int((65u + 98 + 99 + 100 + 101 + 102 + 103) << 16) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceIdFromName(c.mName), c.mId) << c.mName.toStdString();
    // Dashes do not count, so two devices share an id; a very long name wraps without a fault.
    EXPECT_EQ(
        DeviceIdFromName(QStringLiteral("Temp 123-456")), DeviceIdFromName(QStringLiteral("Temp 1-23456")));
    const QString longName = QString(10000, QLatin1Char('z'));
    EXPECT_EQ(DeviceIdFromName(longName), int(uint32_t(10000u * 122u) << 16));
}

TEST(WirelessDeviceId, TheShortFormTakesThreeCharactersEachSideOfTheFirstDash)
{
    const struct
    {
        QString mName;
        QString mShort;
    } cases[] = {
        { QStringLiteral("Temp 123-456"), QStringLiteral("123-456") },
        { QStringLiteral("Sensor 1234-5678"), QStringLiteral("234-567") },
        { QStringLiteral("Sensor"), QStringLiteral("000-000") },
        { QStringLiteral("12-456"), QStringLiteral("000-000") },
        { QStringLiteral("Temp 123-45"), QStringLiteral("000-000") },
        { QStringLiteral("-"), QStringLiteral("000-000") },
        { QString(), QStringLiteral("000-000") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDeviceIdText(c.mName), c.mShort) << c.mName.toStdString();
}

TEST(WirelessDeviceKinds, SensorsAndTheTopGroup)
{
    for (int type : { 24, 29, 1025, 1031, 1279 })
        EXPECT_TRUE(IsWirelessSensorKind(type)) << type;
    for (int type : { 0, 18, 20, 1024, 1280 })
        EXPECT_FALSE(IsWirelessSensorKind(type)) << type;
    EXPECT_TRUE(IsTopGroupKind(1024));
    EXPECT_TRUE(IsTopGroupKind(5000));
    EXPECT_FALSE(IsTopGroupKind(18));
    EXPECT_TRUE(GetDevicePixmap(12345, 0).isNull());
    EXPECT_EQ(GetDeviceDisplayName(nullptr), QString());
}

TEST_F(EnglishRows, TheNameShowsTheSerialFirstAndMarkupAsText)
{
    const struct
    {
        QString mName;
        QString mShown;
    } cases[] = {
        { QStringLiteral("Sensor"), QStringLiteral("Sensor") },
        { QStringLiteral("Temp 123-456"), QStringLiteral("123-456 Temp") },
        { QStringLiteral("A  B"), QStringLiteral("B A ") },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BleSensorListItem::FormatName(c.mName), c.mShown) << c.mName.toStdString();

    // A name of markup is kept as it is, and a very long one does not make the row endlessly wide.
    BleSensorListItem markup(0, Device(QStringLiteral("<b>Bold</b>"), 1031, -50), nullptr);
    EXPECT_EQ(markup.GetNameField()->text(), QStringLiteral("<b>Bold</b>"));
    EXPECT_FALSE(markup.GetNameField()->isEnabled());
    BleSensorListItem wide(0, Device(QString(10000, QLatin1Char('w')), 1031, -50), nullptr);
    EXPECT_LE(wide.GetNameField()->sizeHint().width(), 400);
    EXPECT_EQ(wide.GetSortKey(), -50);
    EXPECT_EQ(wide.GetLoggedDataMark(), nullptr);
    WirelessDeviceInfo logged = Device(QStringLiteral("Temp 123-456"), 1025, -60);
    logged.mHasLoggedData = true;
    BleSensorListItem withData(7, logged, nullptr);
    ASSERT_NE(withData.GetLoggedDataMark(), nullptr);
    EXPECT_FALSE(withData.GetLoggedDataMark()->toolTip().isEmpty());
    EXPECT_EQ(withData.GetDeviceID(), 7);
}

TEST(WirelessDeviceRows, TheSortOrdersTheTopGroupAndDrawsTheDoubleLineAboveTheRest)
{
    QWidget list;
    auto* column = new QVBoxLayout(&list);
    const struct
    {
        const char* mName;
        int mType;
        int mSignal;
    } devices[] = {
        { "low", 1031, -70 },
        { "tie a", 1025, -55 },
        { "high", 1031, -40 },
        { "tie b", 1031, -55 },
        { "balance", 18, -30 },
        { "belt", 24, -90 },
    };
    for (const auto& d : devices)
        column->addWidget(
            new BleSensorListItem(0, Device(QString::fromLatin1(d.mName), d.mType, d.mSignal), &list));
    SortListRows(column);
    // The balance stays in its place and parts the two runs; equal keys keep their order.
    EXPECT_EQ(Column(*column),
        (QStringList { "high:row", "tie a:row", "tie b:row", "low:double", "balance:row", "belt:none" }));

    // A second pass over a sorted column changes no style sheet.
    int changes = 0;
    struct StyleCounter : QObject
    {
        int* mCount;
        explicit StyleCounter(int* count)
            : mCount(count)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::StyleChange)
                ++*mCount;
            return false;
        }
    } counter(&changes);
    for (int i = 0; i < column->count(); ++i)
        column->itemAt(i)->widget()->installEventFilter(&counter);
    SortListRows(column);
    EXPECT_EQ(changes, 0);

    // A row that falls to the foot of its run takes the double line from the row above it; the
    // rows whose border stays as it was are not restyled, however far they move.
    QMap<QString, int> restyled;
    struct NamedCounter : QObject
    {
        QMap<QString, int>* mCounts;
        explicit NamedCounter(QMap<QString, int>* counts)
            : mCounts(counts)
        {
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::StyleChange)
                ++(*mCounts)[static_cast<BleSensorListItem*>(watched)->GetName()];
            return false;
        }
    } named(&restyled);
    for (int i = 0; i < column->count(); ++i)
        column->itemAt(i)->widget()->installEventFilter(&named);
    // Only a polished row reports a change of its sheet.
    list.ensurePolished();
    auto* high = qobject_cast<BleSensorListItem*>(column->itemAt(0)->widget());
    high->SetSortKey(-80);
    SortListRows(column);
    EXPECT_EQ(Column(*column),
        (QStringList { "tie a:row", "tie b:row", "low:row", "high:double", "balance:row", "belt:none" }));
    EXPECT_EQ(restyled, (QMap<QString, int> { { "high", 1 }, { "low", 1 } }));
    restyled.clear();
    high->SetSortKey(-10);
    SortListRows(column);
    EXPECT_EQ(Column(*column),
        (QStringList { "high:row", "tie a:row", "tie b:row", "low:double", "balance:row", "belt:none" }));
    EXPECT_EQ(restyled, (QMap<QString, int> { { "high", 1 }, { "low", 1 } }));

    // A connected row of an interface has kind 0: it sorts below, under the double line.
    BleSensorListItem connected(nullptr, &list);
    EXPECT_TRUE(connected.IsOtherDeviceKind());
    EXPECT_TRUE(connected.IsConnected());
    EXPECT_EQ(connected.GetSortKey(), -1);
}
