/*
 * Drives the sensor popup through its line edit, its tree and its signal, against a small catalog
 * and string table held in the test. SetUp fills process-wide singletons in turn: English texts,
 * the value-and-unit template, the catalog, then the sensor names. Make builds popups under one
 * shared parent and hands them fake channels numbered by position. A test then types, clicks or
 * presses keys, reads the list through Shown and Current, and gathers emitted choices in Reports.
 * A popup that closes itself is destroyed when RunDeferredDeletes delivers the pending deletions.
 */
#include "CrossPlatform/sensorsetup/AddSensorPopup.h"
#include "CrossPlatform/sensorsetup/SensorTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Sensors with names that share beginnings; 40 and 41 are in group 5.
const QByteArray Catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <SensorGroups><Group ID="5" SensorIDs="40,41"/></SensorGroups>
  <Sensors>
    <Sensor ID="10" NameTag="Temperature"/>
    <Sensor ID="11" NameTag="Temp"/>
    <Sensor ID="12" NameTag="GateAlpha"/>
    <Sensor ID="13" NameTag="beta"/>
    <Sensor ID="14" NameTag="Bracket"/>
    <Sensor ID="40" NameTag="Aardvark"/>
    <Sensor ID="41" NameTag="ant"/>
    <Sensor ID="21034" NameTag="Pair"/>
  </Sensors>
</Datasheets>)";

// A sensor's NameTag in the catalog is looked up here as a Tag, and the text is what the popup
// lists. Sensor 12 has the tag "GateAlpha" but shows as "Kobri Gate Alpha", so a match on the tag
// would not pass for a match on the name.
const QByteArray Strings = R"(<?xml version="1.0" encoding="UTF-8"?>
<DatasheetStrings Language="enu">
  <InterfaceStrings><String Tag="MultiChanJoin">%1 and %2</String></InterfaceStrings>
  <SensorStrings>
    <String Tag="Temperature">Temperature</String>
    <String Tag="Temp">Temp</String>
    <String Tag="GateAlpha">Kobri Gate Alpha</String>
    <String Tag="beta">beta</String>
    <String Tag="Bracket">[Lab] probe</String>
    <String Tag="Aardvark">Aardvark</String>
    <String Tag="ant">ant</String>
    <String Tag="Pair">Pair Timer</String>
  </SensorStrings>
</DatasheetStrings>)";

// The reports of one popup, in order.
struct Reports
{
    explicit Reports(AddSensorPopup& popup)
    {
        // The lambda holds the address of this object and the connection has no receiver to end
        // it. A Reports must therefore stay where it was built and outlive the last report of its
        // popup.
        QObject::connect(
            &popup, &AddSensorPopup::sensorSelected, [this](int id, Korvel::IInterfaceChannel* channel) {
                mReports.push_back({ id, channel });
            });
    }
    int count() const { return static_cast<int>(mReports.size()); }
    std::vector<std::pair<int, Korvel::IInterfaceChannel*>> mReports;
};

class AddSensorPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        // The template is read from the texts loaded just above, so this line has to follow
        // LoadEnglishTexts. The annotated names are built with it.
        ValueUnitTemplate = ZResourceManager::GetString(AddSensorPopup::ValueUnitText);
        QBuffer catalog;
        catalog.setData(Catalog);
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
        QBuffer strings;
        strings.setData(Strings);
        ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZHWResourceInfo::Instance().LoadStrings(strings));
    }
    void TearDown() override
    {
        // Popups are children of mParent, so deleting it also removes those a test left open or
        // abandoned at a failed assertion. Deleting null is harmless for tests that built no
        // parent.
        delete mParent;
        QApplication::setLayoutDirection(Qt::LeftToRight);
        ValueUnitTemplate.clear();
        QBuffer none;
        none.setData(R"(<?xml version="1.0"?><DatasheetStrings Language="enu"/>)");
        none.open(QIODevice::ReadOnly);
        ZHWResourceInfo::Instance().LoadStrings(none);
    }

    // Builds and fills a popup, creating the shared parent on first use. The channel of ids[i] is
    // FakeChannel(i + 1), so ids 10, 11, 13 get channels 1, 2, 3. With eight array slots and slot
    // 0 passed over, a list may hold at most seven ids.
    AddSensorPopup* Make(const std::vector<int>& ids, bool sort, bool annotate = false)
    {
        if (!mParent)
            mParent = new QWidget;
        auto* popup = new AddSensorPopup(mParent);
        std::vector<Korvel::IInterfaceChannel*> channels;
        for (size_t i = 0; i < ids.size(); ++i)
            channels.push_back(FakeChannel(static_cast<int>(i) + 1));
        popup->SetSensors(ids, channels, sort, annotate);
        popup->adjustSize();
        return popup;
    }
    static QStringList Shown(const AddSensorPopup& popup)
    {
        QStringList names;
        for (const SensorChoice& choice : popup.GetShownChoices())
            names.append(choice.mName);
        return names;
    }
    static QString Current(const AddSensorPopup& popup)
    {
        // An empty list has no current item, which gives an empty string here. That lets a test
        // compare it with the default value of an empty name list.
        QTreeWidgetItem* item = popup.GetTree()->currentItem();
        return item ? item->text(0) : QString();
    }
    // No event loop runs in these tests, so a popup that asked for deleteLater stays alive until
    // this call.
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Channels of no interface: the popup hands them back as they are.
    Korvel::IInterfaceChannel* FakeChannel(int n) { return &mChannels[n]; }

    OrvikInterfaceChannel mChannels[8];
    QWidget* mParent = nullptr;
};

TEST_F(AddSensorPopupTest, ChoicesPairWithTheirChannelsAndSortWithGroupFiveLast)
{
    // Id 0 is skipped with its channel: 13 keeps channel 3.
    AddSensorPopup* unsorted = Make({ 40, 13, 0, 10 }, false);
    // The ids 40, 13, 0, 10 are paired with channels 1, 2, 3, 4. Dropping id 0 takes channel 3
    // away with it, so 10 must still come with channel 4 and not move up to 3.
    ASSERT_EQ(unsorted->GetShownChoices().size(), 3u);
    EXPECT_EQ(Shown(*unsorted), QStringList({ "Aardvark", "beta", "Temperature" }));
    EXPECT_EQ(unsorted->GetShownChoices()[1].mChannel, FakeChannel(2));
    EXPECT_EQ(unsorted->GetShownChoices()[2].mChannel, FakeChannel(4));
    EXPECT_EQ(unsorted->GetTree()->topLevelItemCount(), 3);
    EXPECT_EQ(Current(*unsorted), "Aardvark");

    // Group 5 after the rest even though "Aardvark" sorts first; case ignored on each side.
    AddSensorPopup* sorted = Make({ 41, 10, 40, 13, 11 }, true);
    // "beta" ahead of "Temp" is what proves that case is ignored: by character code, T (0x54)
    // would come before b (0x62). Aardvark and ant have ids 40 and 41, the two members of group 5,
    // and are sorted between themselves.
    EXPECT_EQ(Shown(*sorted), QStringList({ "beta", "Temp", "Temperature", "Aardvark", "ant" }));

    // Annotation joins "1", or "1 and 2" for the two-gate timers, with the value-and-unit template.
    AddSensorPopup* annotated = Make({ 10, 21034 }, false, true);
    EXPECT_EQ(Shown(*annotated), QStringList({ "Temperature 1", "Pair Timer 1 and 2" }));
}

TEST_F(AddSensorPopupTest, TypingNarrowsToNamesThatBeginWithTheTextOrWithTheGatePrefix)
{
    // A precondition of the "alp" case: the prefix must be the first two words of "Kobri Gate
    // Alpha", so that the typed text can match from the third.
    ASSERT_EQ(ZResourceManager::GetString(AddSensorPopup::NamePrefixText), "Kobri Gate");
    const QString longText(1000, QLatin1Char('x'));
    const struct
    {
        QString mTyped;
        QStringList mShown;
    } cases[] = {
        { "", { "Temperature", "Temp", "Kobri Gate Alpha", "beta", "[Lab] probe" } },
        { "te", { "Temperature", "Temp" } },
        { "TEMPE", { "Temperature" } },
        // The second word of a name that begins with the prefix.
        { "alp", { "Kobri Gate Alpha" } },
        { "t*r", { "Temperature" } },
        { "?eta", { "beta" } },
        // An open bracket is no pattern: it matches itself.
        { "[", { "[Lab] probe" } },
        { "[lab", { "[Lab] probe" } },
        { "zz", {} },
        { longText, {} },
    };
    // One popup serves the whole table, so the cases also check that the list widens again. After
    // "TEMPE" has left one name, "alp" must find a name that was filtered out before.
    AddSensorPopup* popup = Make({ 10, 11, 12, 13, 14 }, false);
    for (const auto& c : cases) {
        // Cut to 20 characters so that the case with 1000 of them does not flood a failure
        // message.
        SCOPED_TRACE(c.mTyped.left(20).toStdString());
        popup->GetLineEdit()->setText(c.mTyped);
        EXPECT_EQ(Shown(*popup), c.mShown);
        // The first remaining name becomes current after each change. When nothing matches,
        // value(0) gives an empty string, the same as Current gives for an empty list.
        EXPECT_EQ(Current(*popup), c.mShown.value(0));
    }
}

TEST_F(AddSensorPopupTest, ReturnReportsTheHighlightedEntryEvenWhenAnEarlierNameExtendsIt)
{
    AddSensorPopup* popup = Make({ 10, 11, 13 }, false);
    QPointer<AddSensorPopup> watch(popup);
    Reports chosen(*popup);
    QTest::keyClicks(popup->GetLineEdit(), QStringLiteral("te"));
    ASSERT_EQ(Shown(*popup), QStringList({ "Temperature", "Temp" }));
    // Moves the highlight to "Temp" while the text stays "te". Had Return taken the first match,
    // it would report 10 for "Temperature"; the highlighted entry gives 11 with the second
    // channel.
    popup->GetTree()->setCurrentItem(popup->GetTree()->topLevelItem(1));
    QTest::keyClick(popup->GetLineEdit(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.mReports[0].first, 11);
    EXPECT_EQ(chosen.mReports[0].second, FakeChannel(2));
    // Hidden, and gone once deferred deletes run.
    EXPECT_FALSE(popup->isVisible());
    RunDeferredDeletes();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(AddSensorPopupTest, ClickEnterAndEscapeEachEndThePopupWithAtMostOneReport)
{
    // An mReported of 0 means that no report is expected. It cannot be mistaken for a sensor,
    // since the popup leaves id 0 out of its list.
    const struct
    {
        const char* mName;
        std::function<void(AddSensorPopup&)> mAct;
        int mReported;
    } cases[] = {
        { "click", [](AddSensorPopup& p) { emit p.GetTree()->itemClicked(p.GetTree()->topLevelItem(1), 0); },
            13 },
        { "enter", [](AddSensorPopup& p) { QTest::keyClick(p.GetLineEdit(), Qt::Key_Enter); }, 10 },
        { "return in the list",
            [](AddSensorPopup& p) {
                // The first Down only carries the focus from the edit to the list and leaves
                // Temperature current. The second, sent to the tree, steps to beta, so Return
                // reports 13.
                QTest::keyClick(p.GetLineEdit(), Qt::Key_Down);
                QTest::keyClick(p.GetTree(), Qt::Key_Down);
                QTest::keyClick(p.GetTree(), Qt::Key_Return);
            },
            13 },
        { "escape", [](AddSensorPopup& p) { QTest::keyClick(p.GetLineEdit(), Qt::Key_Escape); }, 0 },
        { "return on an empty list",
            [](AddSensorPopup& p) {
                p.GetLineEdit()->setText(QStringLiteral("zz"));
                QTest::keyClick(p.GetLineEdit(), Qt::Key_Return);
            },
            0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        AddSensorPopup* popup = Make({ 10, 13 }, false);
        QPointer<AddSensorPopup> watch(popup);
        Reports chosen(*popup);
        c.mAct(*popup);
        // Fatal on a mismatch, because the next check reads the first report and there would be
        // none to read.
        ASSERT_EQ(chosen.count(), c.mReported ? 1 : 0);
        if (c.mReported)
            EXPECT_EQ(chosen.mReports[0].first, c.mReported);
        EXPECT_FALSE(popup->isVisible());
        RunDeferredDeletes();
        EXPECT_TRUE(watch.isNull());
    }
}

TEST_F(AddSensorPopupTest, DownFirstMovesTheFocusIntoTheListThenTheCurrentEntry)
{
    AddSensorPopup* popup = Make({ 10, 11, 13 }, false);
    // A widget gets the keyboard focus only inside the active window, so the popup is activated
    // before setFocus; otherwise the hasFocus check below could not hold.
    popup->activateWindow();
    popup->GetLineEdit()->setFocus();
    QTest::keyClick(popup->GetLineEdit(), Qt::Key_Down);
    EXPECT_TRUE(popup->GetTree()->hasFocus());
    EXPECT_EQ(Current(*popup), "Temperature");
    QTest::keyClick(popup->GetTree(), Qt::Key_Down);
    EXPECT_EQ(Current(*popup), "Temp");
}

TEST_F(AddSensorPopupTest, TheWarningLineShowsOnlyWithTextAndIsPlainText)
{
    // Set by hand since Make is not used here. The two popups are locals and are destroyed at the
    // end of the test, which takes them off the parent before TearDown deletes it.
    mParent = new QWidget;
    AddSensorPopup plain(mParent, QString());
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("TimerWarningText")), nullptr);
    AddSensorPopup warned(mParent, QStringLiteral("Replaces:\n<b>Gate</b>"));
    auto* label = warned.findChild<QLabel*>(QStringLiteral("TimerWarningText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(warned.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(warned.windowType(), Qt::Popup);
}

TEST_F(AddSensorPopupTest, RightToLeftOpensLeftOfThePointerWithTheMirroredScrollBar)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QCursor::setPos(600, 400);
    // Read back rather than assumed to be 600, 400, because the platform decides where the pointer
    // really ends up.
    const QPoint pointer = QCursor::pos();
    AddSensorPopup* popup = Make({ 10, 11 }, false);
    EXPECT_NE(qobject_cast<ZRTLScroller*>(popup->GetTree()->horizontalScrollBar()), nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // Built directly and left unfilled. Make calls adjustSize after construction, which can change
    // the width, and the position was worked out from the width at construction.
    auto* fresh = new AddSensorPopup(mParent);
    EXPECT_EQ(fresh->pos(), pointer);
    EXPECT_EQ(qobject_cast<ZRTLScroller*>(fresh->GetTree()->horizontalScrollBar()), nullptr);
    // Placed before the fill: the popup's width then, to the left of the pointer.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto* mirrored = new AddSensorPopup(mParent);
    // The right edge meets the pointer: with the pointer at x 600 and a width of 200, the popup
    // starts at x 400. The y coordinate is the same in both directions.
    EXPECT_EQ(mirrored->pos(), QPoint(pointer.x() - mirrored->width(), pointer.y()));
}

} // namespace
