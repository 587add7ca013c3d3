/*
 * Checks that a bar meter survives the trip through its XML element and that it derives its axis
 * range from measured values. The load tests save a meter or build an element by hand, partly
 * damage it, and load it into a second, fresh meter whose state is then compared. The scaling
 * tests run from tables: a start range and lock states go in, the meter is asked to fit or is
 * handed a statistics record, and both ends of the range are checked. Meters, measurements and the
 * undo stack come from the fixture.
 */
#include "tests/CrossPlatform/meters/BarMeterFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QDomDocument>

#include <functional>

#include <cmath>

namespace {
// The meter writes its element below a Root made here, so parentNode() of the result leads back to
// an element that Load takes as well. The document has to be empty on entry, because a
// QDomDocument holds a single root element.
QDomElement SavedElement(VNBarMeter* meter, QDomDocument& document)
{
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    meter->Save(root);
    return root.firstChildElement(QStringLiteral("VNBarMeter"));
}
} // namespace

TEST_F(BarMeterTest, SavingAndLoadingKeepTheColumnsTheLayoutAndTheSettings)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* a = AddTemperature(1.0);
    ZSensorMeasurement* b = AddTemperature(2.0);
    Pick(meter, 0, a);
    emit meter->SignalInsertColumn();
    Pick(meter, 1, b);
    // From here on the settings differ from those of a fresh meter, which has auto scale on, the
    // readout off, a vertical layout and statistic 2 with its state false. The checks after
    // loading therefore can't pass on defaults.
    meter->SetAutoScale(false);
    meter->SetShowDigitalReadout(true);
    meter->SetUseHorizontalLayout(true);
    ASSERT_TRUE(meter->GetActiveAxis()->SetRange(-5.0, 45.0));
    meter->SetStatistics(ZListWithStateType(1, meter->GetStatistics().GetNames(), true));

    QDomDocument document;
    QDomElement saved = SavedElement(meter, document);
    EXPECT_EQ(saved.attribute(QStringLiteral("NumBars")), "2");
    EXPECT_EQ(saved.attribute(QStringLiteral("ConnectedBarIndex")), "0");
    EXPECT_FALSE(saved.hasAttribute(QStringLiteral("UnitStringConstraint"))) << "written only when set";
    EXPECT_EQ(saved.elementsByTagName(QStringLiteral("BarObject")).size(), 2);

    VNBarMeter* loaded = NewMeter();
    // Load gets the parent here, while the next test hands it the VNBarMeter element itself; both
    // forms have to work.
    QDomElement outer = saved.parentNode().toElement();
    loaded->Load(outer);
    ASSERT_EQ(loaded->GetColumnCount(), 2);
    EXPECT_EQ(loaded->GetColumnDataToken(0).GetEUID(), a->GetEUID());
    EXPECT_EQ(loaded->GetColumnDataToken(1).GetEUID(), b->GetEUID());
    EXPECT_EQ(loaded->GetBarColumn(1)->GetColumnIndex(), 1);
    EXPECT_TRUE(loaded->IsHorizontal());
    EXPECT_FALSE(loaded->GetAutoScale());
    EXPECT_TRUE(loaded->GetShowDigitalReadout());
    EXPECT_EQ(loaded->GetConnectedBarIndex(), 0);
    EXPECT_EQ(loaded->GetGenMeasTypeConstraint(), TemperatureType);
    EXPECT_EQ(loaded->GetActiveAxis()->GetMinimum(), -5.0);
    EXPECT_EQ(loaded->GetActiveAxis()->GetMaximum(), 45.0);
    EXPECT_EQ(loaded->GetStatistics().GetIndex(), 1);
    EXPECT_TRUE(loaded->GetStatistics().mState);
    // A loaded meter starts at column 0, although the insert above had selected column 1 in the
    // saved one.
    EXPECT_EQ(loaded->GetSelectedColumnIndex(), 0);
}

TEST_F(BarMeterTest, BadSavedIndexesAndCountsLoadIntoAValidMeter)
{
    VNBarMeter* meter = NewMeter();
    ZSensorMeasurement* a = AddTemperature(1.0);
    Pick(meter, 0, a);
    emit meter->SignalInsertColumn();
    Pick(meter, 1, AddTemperature(2.0));
    QDomDocument document;
    const QDomElement good = SavedElement(meter, document);

    struct Case
    {
        const char* mWhat;
        std::function<void(QDomElement&)> mSpoil;
        // The values the loaded meter must report start here; -1 stands for no constraint.
        int mConnected;
        int mGenericType;
        int mUnitType;
        int mStatistic;
        // Part of the expected log message. When it is empty, the log is not examined.
        const char* mLogged;
    };
    const Case cases[] = {
        { "connected column past the columns", [](QDomElement& e) { e.setAttribute("ConnectedBarIndex", 7); },
            0, TemperatureType, Celsius, 2, "is no column with data" },
        { "negative connected column", [](QDomElement& e) { e.setAttribute("ConnectedBarIndex", -4); }, 0,
            TemperatureType, Celsius, 2, "is no column with data" },
        { "constraints absent",
            [](QDomElement& e) {
                // Neither the connected column nor the measurement type is stored now, yet the row
                // expects column 0 and TemperatureType, so both have to come from the loaded
                // columns. The unit constraint stays at -1.
                e.removeAttribute("ConnectedBarIndex");
                e.removeAttribute("GenMeasTypeConstraint");
                e.removeAttribute("UnitTypeConstraint");
            },
            0, TemperatureType, -1, 2, "" },
        { "unknown unit group", [](QDomElement& e) { e.setAttribute("UnitTypeConstraint", 0x7fff0000); }, 0,
            TemperatureType, -1, 2, "no constraint" },
        { "statistic past the names",
            [](QDomElement& e) { e.firstChildElement("Statistics").setAttribute("Index", 9); }, 0,
            TemperatureType, Celsius, 2, "none of the statistics" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        QDomDocument copy;
        // QDom nodes are shared handles, so spoiling the good element itself would carry the
        // damage of one case into the next. The deep import gives each case its own tree.
        copy.appendChild(copy.importNode(good, true));
        QDomElement element = copy.documentElement();
        c.mSpoil(element);
        LogCapture log;
        VNBarMeter* loaded = NewMeter();
        loaded->Load(element);
        EXPECT_EQ(loaded->GetColumnCount(), 2);
        EXPECT_EQ(loaded->GetConnectedBarIndex(), c.mConnected);
        EXPECT_EQ(loaded->GetGenMeasTypeConstraint(), c.mGenericType);
        EXPECT_EQ(loaded->GetUnitTypeConstraint(), c.mUnitType);
        EXPECT_EQ(loaded->GetStatistics().GetIndex(), c.mStatistic);
        if (*c.mLogged)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLogged))) << log.Lines().join('\n').toStdString();
    }
}

TEST_F(BarMeterTest, TenThousandSavedColumnsAndANanRangeLoadCapped)
{
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNBarMeter"));
    document.appendChild(element);
    // NumBars agrees with the number of BarObject children, so the column limit is what cuts the
    // load, not a mismatch between the two.
    element.setAttribute(QStringLiteral("NumBars"), 10000);
    element.setAttribute(QStringLiteral("ConnectedBarIndex"), 5000);
    for (int i = 0; i < 10000; ++i)
        element.appendChild(document.createElement(QStringLiteral("BarObject")));
    // This meter only serves to write an axis element in the saved format, which is then spoiled.
    VNBarMeter* meter = NewMeter();
    ASSERT_TRUE(meter->GetActiveAxis()->SetRange(0.0, 10.0));
    QDomDocument axisDocument;
    QDomElement axisState = axisDocument.createElement(QStringLiteral("state"));
    axisDocument.appendChild(axisState);
    meter->GetActiveAxis()->Save(axisState);
    QDomElement axis = axisState.firstChildElement();
    QDomElement scale
        = axis.elementsByTagName(QStringLiteral("ZLinearAxisScaleValueController")).item(0).toElement();
    // Setting an attribute on a null QDomElement does nothing, so without this stop the NaN values
    // could be missing and the range checks would still pass.
    ASSERT_FALSE(scale.isNull());
    // Minimum, maximum and width all become NaN, so none of them can be worked out from the other
    // two.
    for (const char* key : { "ZLASVCMinimumUnitValue", "ZLASVCMaximumUnitValue", "ZLASVCUnitRange" })
        scale.setAttribute(QString::fromLatin1(key), QStringLiteral("nan"));
    element.appendChild(document.importNode(axis, true));

    LogCapture log;
    VNBarMeter* loaded = NewMeter();
    loaded->Load(element);
    EXPECT_EQ(loaded->GetColumnCount(), VNBarMeter::MaximumColumns);
    EXPECT_TRUE(log.Contains(QStringLiteral("beyond the first")));
    EXPECT_EQ(loaded->GetConnectedBarIndex(), -1) << "no column has data";
    EXPECT_TRUE(std::isfinite(loaded->GetActiveAxis()->GetMinimum()));
    EXPECT_TRUE(std::isfinite(loaded->GetActiveAxis()->GetMaximum()));
    // Finite ends are not enough; the range also needs a positive width.
    EXPECT_LT(loaded->GetActiveAxis()->GetMinimum(), loaded->GetActiveAxis()->GetMaximum());
}

TEST_F(BarMeterTest, ScaleToFitTakesTheNewestValuesWithTheAxisLocks)
{
    struct Case
    {
        const char* mWhat;
        std::vector<double> mValues;
        bool mTranslationLocked;
        bool mScalingLocked;
        double mFromMinimum;
        double mFromMaximum;
        double mMinimum;
        double mMaximum;
    };
    // The fit covers the values and zero and adds 5 percent of that span. Values -3 and -1 give -3
    // to 0 with a margin of 0.15, hence -3.15 to 0.15. With translation locked the minimum stays
    // at 0, and 8 plus 0.4 gives 8.4. With scaling locked the width of 20 stays and the top moves
    // to 8, hence -12 to 8. Zeros alone have no span, so the range is kept.
    const Case cases[] = {
        { "negative values", { -3.0, -1.0 }, false, false, 0.0, 10.0, -3.15, 0.15 },
        { "zeros only", { 0.0 }, false, false, 0.0, 10.0, 0.0, 10.0 },
        { "translation locked", { 8.0, 2.0 }, true, false, 0.0, 10.0, 0.0, 8.4 },
        { "scaling locked", { 8.0 }, false, true, -5.0, 15.0, -12.0, 8.0 },
        { "both locked", { 8.0 }, true, true, 0.0, 10.0, 0.0, 10.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        VNBarMeter* meter = NewMeter();
        for (size_t i = 0; i < c.mValues.size(); ++i) {
            if (i > 0)
                emit meter->SignalInsertColumn();
            Pick(meter, int(i), AddTemperature(c.mValues[i]));
        }
        ZLinearAxis* axis = meter->GetActiveAxis();
        ASSERT_TRUE(axis->SetRange(c.mFromMinimum, c.mFromMaximum));
        axis->SetTranslationLocked(c.mTranslationLocked);
        axis->SetScalingLocked(c.mScalingLocked);
        // Picks are undo steps of their own, so the count starts after them.
        const int start = Undo().ActiveIndex();
        emit meter->SignalScaleToFit();
        EXPECT_NEAR(axis->GetMinimum(), c.mMinimum, 1e-9);
        EXPECT_NEAR(axis->GetMaximum(), c.mMaximum, 1e-9);
        // Table literals are compared here, not computed ends, so exact comparison is enough.
        const bool moved = c.mMinimum != c.mFromMinimum || c.mMaximum != c.mFromMaximum;
        EXPECT_EQ(Undo().ActiveIndex() - start, 1) << "one step, also when nothing moved";
        if (moved) {
            Undo().Undo();
            EXPECT_NEAR(axis->GetMaximum(), c.mFromMaximum, 1e-9);
        }
    }
}

TEST_F(BarMeterTest, LiveScalingWidensOnlyWhatTheStatisticsPassAndTheLocksAllow)
{
    struct Case
    {
        const char* mWhat;
        bool mAutoScale;
        bool mTranslationLocked;
        double mReportedMinimum;
        double mReportedMaximum;
        double mMinimum;
        double mMaximum;
    };
    // Live scaling only widens. A report of -10 to 30 spans 40, and 5 percent at both ends gives
    // -12 to 32. With the minimum held at 0 the span is 30, so the margin is 1.5 and the maximum
    // 31.5.
    const Case cases[] = {
        { "both ends out", true, false, -10.0, 30.0, -12.0, 32.0 },
        { "inside the range", true, false, 2.0, 8.0, 0.0, 10.0 },
        { "auto scale off", false, false, -10.0, 30.0, 0.0, 10.0 },
        { "minimum held by the lock", true, true, -10.0, 30.0, 0.0, 31.5 },
        { "not a number", true, false, std::nan(""), std::nan(""), 0.0, 10.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        VNBarMeter* meter = NewMeter();
        Pick(meter, 0, AddTemperature(5.0));
        meter->SetAutoScale(c.mAutoScale);
        ZLinearAxis* axis = meter->GetActiveAxis();
        ASSERT_TRUE(axis->SetRange(0.0, 10.0));
        axis->SetTranslationLocked(c.mTranslationLocked);
        ZStatisticsRecord record;
        // Slot 0 carries the minimum and slot 1 the maximum.
        record.mStatistics[0] = ZPhysicalQuantity(ZDataValue::MakeSet(c.mReportedMinimum), Celsius);
        record.mStatistics[1] = ZPhysicalQuantity(ZDataValue::MakeSet(c.mReportedMaximum), Celsius);
        // The direct call makes the new range readable on the next line, with no live source to
        // wait for.
        meter->OnColumnStatistics(record);
        EXPECT_NEAR(axis->GetMinimum(), c.mMinimum, 1e-9);
        EXPECT_NEAR(axis->GetMaximum(), c.mMaximum, 1e-9);
    }
}
