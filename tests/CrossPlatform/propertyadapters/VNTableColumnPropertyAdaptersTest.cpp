/*
 * Checks the object that bundles the property adapters of one table column: data bundle, data
 * selector and number formatter. It is created with the header as its parent, so its adapters go
 * when the header goes. The tests look at which adapters it hands out for one or several selected
 * columns, how a missing header selector hides the run rows, and how a change of bundle input
 * reaches the adapters it holds.
 */
#include "CrossPlatform/propertyadapters/VNTableColumnPropertyAdapters.h"
#include "CrossPlatform/properties/ZMetaDataAttributes.h"
#include "CrossPlatform/propertyadapters/PropertyDataBundleAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataSelectorAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "tests/support/bundles/BundleRunTest.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Two columns of one header over inputs 0 and 1 of a bundle over recorded runs.
class TableColumnAdapters : public BundleRunTest
{
protected:
    void SetUp() override
    {
        BundleRunTest::SetUp();
        UseEnglishNumberTexts();
        // The tests address the columns' inputs as 0 and 1, so the indexes handed out are checked
        // here.
        ASSERT_EQ(mBundle->AddInput(NewRun(5, 0.25, 0.5)), 0);
        ASSERT_EQ(mBundle->AddInput(NewRun(3, 1.0, 1.0)), 1);
    }
    void TearDown() override
    {
        // Deletes the header, and with it the adapters, while the selectors and the bundle they
        // were given still exist. Left to the destructor, the selectors would go first, as they
        // are declared after the header.
        mHeader.reset();
        BundleRunTest::TearDown();
    }
    static QString Attribute(QObject& adapter, const char* name, const char* attribute)
    {
        QString xml;
        // Called by name, so one helper serves adapters of different classes. If the call fails
        // the text stays empty.
        QMetaObject::invokeMethod(
            &adapter, "GetMetaData", Q_RETURN_ARG(QString, xml), Q_ARG(QString, QString::fromLatin1(name)));
        return ZMetaDataAttributes::Read(QString::fromLatin1(name), xml).Value(attribute);
    }

    std::unique_ptr<QObject> mHeader = std::make_unique<QObject>();
    ZDataSelector mColumnSelector;
    ZDataSelector mHeaderSelector;
};

} // namespace

TEST_F(TableColumnAdapters, OneColumnGivesThreeAdaptersAndSeveralTwoEach)
{
    // Created with new and never deleted here, because the header owns both objects.
    auto* first = new VNTableColumnPropertyAdapters(
        mHeader.get(), &mColumnSelector, &mHeaderSelector, mBundle.get(), 0);
    auto* second
        = new VNTableColumnPropertyAdapters(mHeader.get(), &mColumnSelector, nullptr, mBundle.get(), 1);

    QList<QPair<QObject*, bool>> single;
    first->AppendAdapters(single, false);
    // A single column gives bundle, selector and formatter, in that order.
    EXPECT_EQ(single,
        (QList<QPair<QObject*, bool>> { { first->GetDataBundleAdapter(), true },
            { first->GetDataSelectorAdapter(), true }, { first->GetNumberFormatterAdapter(), true } }));

    QList<QPair<QObject*, bool>> several;
    // Both calls append to the same list, so the second must keep what the first one added. With
    // several columns the bundle adapter is left out, which gives two entries per column.
    first->AppendAdapters(several, true);
    second->AppendAdapters(several, true);
    EXPECT_EQ(several,
        (QList<QPair<QObject*, bool>> { { first->GetDataSelectorAdapter(), true },
            { first->GetNumberFormatterAdapter(), true }, { second->GetDataSelectorAdapter(), true },
            { second->GetNumberFormatterAdapter(), true } }));

    // The adapters go with the header.
    QPointer<QObject> adapter = first->GetNumberFormatterAdapter();
    mHeader.reset();
    EXPECT_TRUE(adapter.isNull());
}

TEST_F(TableColumnAdapters, WithoutAHeaderSelectorTheRunRowsAreHiddenAndDisabled)
{
    // Both columns share header, column selector and input, so the header selector is the one
    // difference that can explain the result. Being locals, they are destroyed before the header
    // and leave its list of children by themselves.
    VNTableColumnPropertyAdapters without(mHeader.get(), &mColumnSelector, nullptr, mBundle.get(), 0);
    VNTableColumnPropertyAdapters with(mHeader.get(), &mColumnSelector, &mHeaderSelector, mBundle.get(), 0);
    for (const char* row : { "DataSetName", "SymbolColor", "SymbolShape" }) {
        EXPECT_EQ(Attribute(*without.GetDataBundleAdapter(), row, "visible"), QStringLiteral("false")) << row;
        EXPECT_EQ(Attribute(*without.GetDataBundleAdapter(), row, "enabled"), QStringLiteral("false")) << row;
        // Compared against "false" because a visible row may carry no such attribute at all.
        EXPECT_NE(Attribute(*with.GetDataBundleAdapter(), row, "visible"), QStringLiteral("false")) << row;
    }
}

// A new bundle reaches the number format and the data rows; the format then writes to the new input.
TEST_F(TableColumnAdapters, ANewBundleInputReachesTheFormatAndTheDataRows)
{
    VNTableColumnPropertyAdapters column(mHeader.get(), &mColumnSelector, &mHeaderSelector, mBundle.get(), 0);
    column.SetBundle(mBundle.get(), 1);
    const int before = mBundle->GetInputNumberFormatter(0).GetFixedDecimals();
    // The number written always differs from that of input 0: 5 if it has 4, otherwise 4. A write
    // that still went to the old input would thus change input 0 and fail the second check below.
    column.GetNumberFormatterAdapter()->SetFixedDecimals(before == 4 ? 5 : 4);
    EXPECT_EQ(mBundle->GetInputNumberFormatter(1).GetFixedDecimals(), before == 4 ? 5 : 4);
    EXPECT_EQ(mBundle->GetInputNumberFormatter(0).GetFixedDecimals(), before);
    column.RefreshSymbolShapes();
    EXPECT_EQ(
        column.GetDataBundleAdapter()->GetSymbolShape().mNames.size(), PropertyDataBundleAdapter::ShapeCount);

    // No selectors, no bundle and index -1: the calls must cope with having nothing to work on,
    // and the three adapters are still handed out.
    VNTableColumnPropertyAdapters bare(mHeader.get(), nullptr, nullptr, nullptr, -1);
    bare.SetBundle(nullptr, -1);
    bare.RefreshSymbolShapes();
    QList<QPair<QObject*, bool>> adapters;
    bare.AppendAdapters(adapters, false);
    EXPECT_EQ(adapters.size(), 3);
}
