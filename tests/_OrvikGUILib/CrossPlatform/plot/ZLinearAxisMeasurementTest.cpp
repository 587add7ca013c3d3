#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/plot/FakeLinearAxisOwner.h"
#include "tests/support/plot/NamedMeasurement.h"
#include "tests/support/plot/RecordingAxisCustomer.h"
#include "tests/support/plot/SelectorAxis.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QGraphicsScene>
#include <QMetaMethod>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kMetres = 1280;
constexpr int kCentimetres = 1281;
// A unit of time: it does not convert into a length.
constexpr int kSeconds = 1;

// Axes with a measurement selector over a live repository, in a scene.
class AxisMeasurementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override
    {
        mScene.reset();
        ZDataRepository::DestroyInstance();
    }

    SelectorAxis* MakeAxis(ILinearAxisOwner* owner, bool horizontal = false)
    {
        auto* axis = new SelectorAxis(owner, horizontal);
        mScene->addItem(axis);
        axis->setGeometry(horizontal ? QRectF(0, 0, 700, 40) : QRectF(0, 0, 60, 400));
        axis->CreateMeasurementSelector();
        axis->AddCustomer(&mCustomer);
        return axis;
    }
    static ZDataToken Register(const QString& name, int unit = kMetres)
    {
        return RegisterNamedMeasurement(name, unit, 1);
    }

    ZDataRepository* mRepository = nullptr;
    std::unique_ptr<QGraphicsScene> mScene = std::make_unique<QGraphicsScene>();
    FakeLinearAxisOwner mOwner;
    RecordingAxisCustomer mCustomer;
};

// Each of the selector's eight signals, as the user's menu choice raises it, reaches the owner as the
// matching request; reversals, a replacement by what the axis shows, and an axis without owner ask
// nothing (but for a measurement change, which the axis then shows itself).
TEST_F(AxisMeasurementTest, SelectorSignalsReachTheOwnerAsRequests)
{
    SelectorAxis* axis = MakeAxis(&mOwner);
    ZDataSelectorGraphicsItem* selector = axis->mSelector;
    ZDataToken shown = Register(QStringLiteral("A"));
    ZDataToken other = Register(QStringLiteral("B"));
    axis->SetMeasurement(shown);
    ZDataToken same = axis->GetBundle()->GetInputToken(1);

    struct Case
    {
        const char* mName;
        std::function<void()> mEmit;
        QStringList mWithOwner;
    };
    const Case cases[] = {
        { "change", [&] { emit selector->UserRequestMeasurementChange(selector, other); }, { "change" } },
        { "add", [&] { emit selector->UserRequestAddMeasurement(selector, other); }, { "add" } },
        { "remove", [&] { emit selector->UserRequestRemoveMeasurement(selector, other); }, { "remove" } },
        { "unit",
            [&] { emit selector->UserRequestUnitChange(selector, ZData::UnitType::Enum(kCentimetres)); },
            { "unit 1281" } },
        { "adapter",
            [&] { emit selector->UserRequestAdapterChange(selector, ZAdapterToken::MakeQuickCalc(3)); },
            { "adapter 1006" } },
        { "replace", [&] { emit selector->ReplaceMeasurement(selector, other, shown, false); },
            { "replace" } },
        { "replace reversal", [&] { emit selector->ReplaceMeasurement(selector, other, shown, true); }, {} },
        { "replace added", [&] { emit selector->ReplaceAddedMeasurement(selector, other, shown, false); },
            { "replace added" } },
        { "replace added by the shown token",
            [&] { emit selector->ReplaceAddedMeasurement(selector, same, shown, false); }, {} },
        { "replace added reversal",
            [&] { emit selector->ReplaceAddedMeasurement(selector, other, shown, true); }, {} },
        { "size", [&] { emit selector->SizeChanged(selector, QSizeF(40, 12)); }, {} },
        { "move left", [&] { axis->SlotAxisMoveLeft(); }, { "left" } },
        { "move right", [&] { axis->SlotAxisMoveRight(); }, { "right" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mOwner.mCalls.clear();
        mOwner.mLastAxis = nullptr;
        c.mEmit();
        EXPECT_EQ(mOwner.mCalls, c.mWithOwner);
        EXPECT_EQ(mOwner.mLastAxis == axis, !c.mWithOwner.isEmpty());
        EXPECT_EQ(axis->GetInputToken().GetEUID(), shown.GetEUID()) << "the owner decides";
    }

    axis->SetOwner(nullptr);
    mOwner.mCalls.clear();
    for (const Case& c : cases)
        c.mEmit();
    EXPECT_TRUE(mOwner.mCalls.isEmpty());
    EXPECT_EQ(axis->GetInputToken().GetEUID(), other.GetEUID()) << "shown by the axis itself";
}

// A choice of a whole measurement reaches the owner as the token the repository makes for it; the
// unit chosen with it stays, and a measurement the repository does not know is passed on as chosen.
TEST_F(AxisMeasurementTest, WholeMeasurementChoiceIsResolvedThroughTheRepository)
{
    SelectorAxis* axis = MakeAxis(&mOwner);
    ZDataSelectorGraphicsItem* selector = axis->mSelector;
    const ZDataToken registered = Register(QStringLiteral("A"));
    const auto choiceOf = [](const QUuid& euid, int unit) {
        // The source's own token carries its unit; a bare choice names the measurement alone.
        ZDataToken choice = ZDataRepository::Instance()->GetDataSetToken(euid, QUuid());
        choice.SetEUID(euid);
        choice.SetDataSourceType(0);
        choice.SetUnitType(unit);
        return choice;
    };
    ZDataToken bare;
    bare.SetEUID(registered.GetEUID());
    ZDataToken unknown;
    unknown.SetEUID(QUuid::createUuid());
    struct Case
    {
        const char* mName;
        ZDataToken mChoice;
        int32_t mExpectedType;
        int mExpectedUnit;
    };
    const Case cases[] = {
        { "bare choice", bare, 1007, kMetres },
        { "with another unit", choiceOf(registered.GetEUID(), kCentimetres), 1007, kCentimetres },
        { "unknown measurement", unknown, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ZDataToken choice = c.mChoice;
        emit selector->UserRequestMeasurementChange(selector, choice);
        EXPECT_EQ(mOwner.mLastNewToken.GetEUID(), c.mChoice.GetEUID());
        EXPECT_EQ(mOwner.mLastNewToken.GetDataSourceType(), c.mExpectedType);
        EXPECT_EQ(mOwner.mLastNewToken.GetUnitType(), c.mExpectedUnit);
    }
}

TEST_F(AxisMeasurementTest, SelectorSitsCentredInsideTheOuterEdge)
{
    SelectorAxis* vertical = MakeAxis(&mOwner);
    vertical->mSelector->resize(80, 16);
    emit vertical->mSelector->SizeChanged(vertical->mSelector, QSizeF(80, 16));
    QSizeF size = vertical->mSelector->size();
    // Turned a quarter round: its position is its lower left corner, and its width runs along the axis.
    EXPECT_EQ(vertical->mSelector->pos(), QPointF(5, 200 + size.width() / 2));

    SelectorAxis* horizontal = MakeAxis(&mOwner, true);
    horizontal->mSelector->resize(100, 16);
    emit horizontal->mSelector->SizeChanged(horizontal->mSelector, QSizeF(100, 16));
    size = horizontal->mSelector->size();
    EXPECT_EQ(horizontal->mSelector->pos(), QPointF(350 - size.width() / 2, 40 - size.height() - 5));
}

// The slots are declared in the order the saved connections of older documents count them by.
TEST_F(AxisMeasurementTest, SelectorSlotsKeepTheirOrder)
{
    const QMetaObject& meta = ZLinearAxis::staticMetaObject;
    const char* const order[] = { "SlotMeasurementSelectorSizeChanged", "SlotUserRequestMeasurementChange",
        "SlotUserRequestAddMeasurement", "SlotUserRequestRemoveMeasurement", "SlotUserRequestUnitChange",
        "SlotUserRequestAdapterChange", "SlotReplaceMeasurement", "SlotReplaceAddedMeasurement",
        "SlotAddAxis", "SlotRemoveAxis", "SlotAddPlotArea", "SlotRemovePlotArea", "SlotAxisMoveLeft",
        "SlotAxisMoveRight" };
    int previous = -1;
    for (const char* name : order) {
        int found = -1;
        for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
            if (meta.method(index).name() == name)
                found = index;
        }
        ASSERT_GT(found, previous) << name;
        previous = found;
    }
}

TEST_F(AxisMeasurementTest, LabelIsTheUnitNameOrForAReservedCodeTheMeasurementName)
{
    SelectorAxis* axis = MakeAxis(&mOwner);
    axis->SetMeasurement(Register(QStringLiteral("Position")));
    EXPECT_EQ(axis->GetMeasurementKind(), kMetres);
    EXPECT_EQ(axis->GetAxisLabel(), ZHWResourceInfo::Instance().GetUnitName(kMetres));
    EXPECT_FALSE(axis->GetAxisLabel().isEmpty());

    constexpr int reserved = -32600;
    axis->GetBundle()->SetInputUnit(1, reserved);
    ASSERT_EQ(axis->GetMeasurementKind(), reserved);
    EXPECT_EQ(axis->GetAxisLabel(), QStringLiteral("Position"));

    ZDataToken token;
    EXPECT_TRUE(GetSelectedDataToken(axis, token));
    EXPECT_EQ(token.GetEUID(), axis->GetInputToken().GetEUID());
    EXPECT_FALSE(GetSelectedDataToken(nullptr, token));
    EXPECT_TRUE(token.GetEUID().isNull());
}

// A unit change converts the range and tells the customers; a unit of another quantity leaves the
// range as it was; converting alone tells nobody and leaves the bundle's unit.
TEST_F(AxisMeasurementTest, UnitChangeConvertsTheRange)
{
    SelectorAxis* axis = MakeAxis(&mOwner);
    axis->SetMeasurement(Register(QStringLiteral("Position")));
    ASSERT_TRUE(axis->SetRange(0, 2));
    mCustomer.mKinds.clear();

    axis->ChangeUnit(kCentimetres);
    EXPECT_DOUBLE_EQ(axis->GetMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 200.0);
    EXPECT_EQ(axis->GetMeasurementKind(), kCentimetres);
    EXPECT_EQ(mCustomer.mKinds, QVector<int> { ZLinearAxis::UnitChanged });
    EXPECT_EQ(mCustomer.mUnits, QVector<int>({ kMetres, kCentimetres }));

    mCustomer.mKinds.clear();
    axis->ConvertRangeToUnit(kMetres);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 2.0);
    EXPECT_EQ(axis->GetMeasurementKind(), kCentimetres);
    EXPECT_TRUE(mCustomer.mKinds.isEmpty());

    axis->ConvertRangeToUnit(kSeconds);
    EXPECT_DOUBLE_EQ(axis->GetMaximum(), 2.0);
}

// Linked axes are customers of each other; a change of one is followed once by the other, also round
// a cycle of two, and the axis the change started from keeps the range it was given.
TEST_F(AxisMeasurementTest, LinkModeTwoMeetsTheZerosOnceRoundACycle)
{
    SelectorAxis* first = MakeAxis(nullptr, true);
    SelectorAxis* second = MakeAxis(nullptr, true);
    second->setGeometry(QRectF(0, 50, 700, 40));
    first->SetSynchronizedAxis(second, 2);
    second->SetSynchronizedAxis(first, 2);
    int followed = 0;
    RecordingAxisCustomer watcher;
    watcher.mOnHear = [&](int kind, ZLinearAxis* axis) {
        if (kind == ZLinearAxis::RangeChanged && axis == second)
            ++followed;
    };
    second->AddCustomer(&watcher);

    for (ZLinearAxis* moved : { static_cast<ZLinearAxis*>(first), static_cast<ZLinearAxis*>(second) }) {
        SCOPED_TRACE(moved == first ? "first panned" : "second panned");
        ZLinearAxis* other = moved == first ? second : first;
        followed = 0;
        // A third of a pixel off the whole pixel, so that following back would move it.
        ASSERT_TRUE(moved->SetRange(-3.3, 7.1));
        EXPECT_DOUBLE_EQ(moved->GetMinimum(), -3.3);
        EXPECT_DOUBLE_EQ(moved->GetMaximum(), 7.1);
        EXPECT_EQ(int(other->ValueToPixel(0.0)), int(moved->ValueToPixel(0.0)));
        if (moved == first)
            EXPECT_EQ(followed, 1);
    }

    second->RemoveCustomer(&watcher);
    delete first;
    EXPECT_EQ(second->GetSynchronizedAxis(), nullptr);
    ASSERT_TRUE(second->SetRange(1, 2));
}

// Following the grid lines round a cycle: the axis the user changed keeps its range, the other takes
// its pattern once.
TEST_F(AxisMeasurementTest, GridLinkCycleLeavesTheChangedAxisAlone)
{
    SelectorAxis* first = MakeAxis(nullptr, true);
    SelectorAxis* second = MakeAxis(nullptr, true);
    second->setGeometry(QRectF(0, 50, 430, 40));
    first->SetSynchronizedAxis(second, 4);
    second->SetSynchronizedAxis(first, 4);
    ASSERT_TRUE(first->SetRange(-3.3, 7.1));
    EXPECT_DOUBLE_EQ(first->GetMinimum(), -3.3);
    EXPECT_DOUBLE_EQ(first->GetMaximum(), 7.1);
    EXPECT_EQ(int(second->ValueToPixel(0.0)), int(first->ValueToPixel(0.0)));
}

// A linked axis's measurement and unit reach this axis's owner (or the axis itself without one), and
// do not come back to the axis they started from.
TEST_F(AxisMeasurementTest, LinkedAxisPassesMeasurementAndUnitOn)
{
    SelectorAxis* leader = MakeAxis(nullptr);
    SelectorAxis* owned = MakeAxis(&mOwner);
    SelectorAxis* alone = MakeAxis(nullptr);
    owned->SetSynchronizedAxis(leader, 1);
    alone->SetSynchronizedAxis(leader, 1);
    const ZDataToken token = Register(QStringLiteral("Position"));

    RecordingAxisCustomer leaderLog;
    leader->AddCustomer(&leaderLog);
    leader->SetMeasurement(token);
    EXPECT_EQ(mOwner.mCalls, QStringList { "apply measurement" });
    EXPECT_EQ(mOwner.mLastNewToken.GetEUID(), token.GetEUID());
    EXPECT_EQ(alone->GetInputToken().GetEUID(), token.GetEUID());
    EXPECT_EQ(leaderLog.mKinds.count(ZLinearAxis::MeasurementChanged), 1);

    leader->ChangeUnit(kCentimetres);
    EXPECT_EQ(mOwner.mCalls.last(), QStringLiteral("apply unit 1281"));
    EXPECT_EQ(alone->GetMeasurementKind(), kCentimetres);
    EXPECT_EQ(leaderLog.mKinds.count(ZLinearAxis::UnitChanged), 1);
    leader->RemoveCustomer(&leaderLog);
}

} // namespace
