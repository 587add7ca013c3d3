#include "tests/support/PrintQString.h"

#include "CrossPlatform/workbook/VNDataOptionsProperty.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Both options against every page state: current, hidden before the current page, hidden after it.
TEST(DataOptionsTest, TheOptionsAndThePageStateGiveTheRespondRule)
{
    enum State { Current, Before, After };
    for (int bits = 0; bits < 4; ++bits) {
        const bool add = bits & 1;
        const bool prior = bits & 2;
        for (State state : { Current, Before, After }) {
            SCOPED_TRACE(testing::Message() << "add " << add << " prior " << prior << " state " << state);
            VNDataOptionsProperty options;
            QSignalSpy spy(&options, &VNDataOptionsProperty::SignalRespondToNewDataSets);
            options.SetAddNewDataSets(add);
            options.SetAddNewDataSetsFromPriorPages(prior);
            if (state != Current)
                options.SetPageHidden(state == After);
            const bool expected = state == Current ? add : add && prior && state == After;
            EXPECT_EQ(options.GetRespond(), expected);
            // Each change of the outcome is announced once, and only a change.
            EXPECT_EQ(spy.count(), expected ? 0 : 1);
            if (!spy.isEmpty())
                EXPECT_FALSE(spy.last().at(0).toBool());
        }
    }
}

TEST(DataOptionsTest, PageMovesAnnounceOnlyChanges)
{
    VNDataOptionsProperty options;
    QSignalSpy spy(&options, &VNDataOptionsProperty::SignalRespondToNewDataSets);
    options.SetAddNewDataSetsFromPriorPages(true);
    EXPECT_EQ(spy.count(), 0);
    options.SetPageHidden(false);
    options.SetPageAfterCurrent(true);
    options.SetPageAfterCurrent(true);
    options.SetPageShown();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(spy.at(1).at(0).toBool());
}

// A display not following while its page is hidden is told to follow and at once not to, so that it takes
// what it missed; one that follows, or that takes no new data sets at all, is told nothing.
TEST(DataOptionsTest, MissedDataSetsAreTakenOnlyByADisplayThatFollowsOnItsPageAndIsHidden)
{
    struct Case
    {
        bool mAdd;
        bool mHidden;
        QList<bool> mTold;
    };
    const Case cases[]
        = { { true, true, { true, false } }, { true, false, {} }, { false, true, {} }, { false, false, {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "add " << c.mAdd << " hidden " << c.mHidden);
        VNDataOptionsProperty options;
        options.SetAddNewDataSets(c.mAdd);
        if (c.mHidden)
            options.SetPageHidden(false);
        const bool before = options.GetRespond();
        QSignalSpy spy(&options, &VNDataOptionsProperty::SignalRespondToNewDataSets);
        options.TakeMissedDataSets();
        QList<bool> told;
        for (const QList<QVariant>& signal : spy)
            told << signal.at(0).toBool();
        EXPECT_EQ(told, c.mTold);
        EXPECT_EQ(options.GetRespond(), before);
    }
}

TEST(DataOptionsTest, SavedAsTrueFalseAndLoadedKeepingWhatIsMissing)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("DataOptions"));
    VNDataOptionsProperty saved;
    saved.SetAddNewDataSets(false);
    saved.Save(element);
    EXPECT_EQ(element.attribute("AddNewDataSets"), "FALSE");
    EXPECT_EQ(element.attribute("AddNewDataSetsFromPriorPages"), "FALSE");

    QDomElement partial = doc.createElement(QStringLiteral("DataOptions"));
    partial.setAttribute(QStringLiteral("AddNewDataSetsFromPriorPages"), QStringLiteral("1"));
    VNDataOptionsProperty loaded;
    loaded.SetAddNewDataSets(false);
    loaded.Load(partial);
    EXPECT_FALSE(loaded.GetAddNewDataSets());
    EXPECT_TRUE(loaded.GetAddNewDataSetsFromPriorPages());
}

} // namespace
