/*
 * Tests a check box that takes its text from a data source's long or short name and its tick from
 * the source's visibility. The box finds the source by EUID when it is built and then follows it
 * through the NameChanged and VisibilityChanged events. Changes flow one way, from source to box.
 * The handler counts on those events show whether a box is subscribed, which matters because box
 * and source may be destroyed in either order.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSourceAwareCheckBox.h"

#include <QSignalSpy>

#include <memory>

namespace {

class DataSourceAwareCheckBoxTest : public RepositoryTest
{
protected:
    // Visibility is set explicitly because the box's first tick is read from it.
    WatchedMeasurement* AddTemperature()
    {
        WatchedMeasurement* source = Register(1007, QStringLiteral("Temperature"));
        source->SetShortName(QStringLiteral("Temp"));
        source->SetVisible(true);
        return source;
    }
};

TEST_F(DataSourceAwareCheckBoxTest, FollowsTheNameOfItsKindAndTheVisibility)
{
    WatchedMeasurement* source = AddTemperature();
    ZDataSourceAwareCheckBox box(source->GetEUID());
    EXPECT_EQ(box.text(), "Temperature");
    EXPECT_TRUE(box.isChecked());

    source->SetLongName(QStringLiteral("Water temperature"));
    EXPECT_EQ(box.text(), "Water temperature");
    source->SetShortName(QStringLiteral("T"));
    EXPECT_EQ(box.text(), "Water temperature") << "a short name is not the box's kind";

    // The return value tells whether the kind changed. The long name is already in use, so the
    // first call gives false and the second, a real change, gives true and refreshes the text.
    EXPECT_FALSE(box.SetNameKind(ZDataSourceAwareCheckBox::LongName));
    EXPECT_TRUE(box.SetNameKind(ZDataSourceAwareCheckBox::ShortName));
    EXPECT_EQ(box.text(), "T");
    source->SetLongName(QStringLiteral("Bath temperature"));
    EXPECT_EQ(box.text(), "T");
    source->SetShortName(QStringLiteral("Tb"));
    EXPECT_EQ(box.text(), "Tb");

    // The spy starts when the box is ticked, so hiding and showing the source gives exactly two
    // signals, first Unchecked and then Checked.
    QSignalSpy states(&box, &QCheckBox::stateChanged);
    source->SetVisible(false);
    source->SetVisible(true);
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(states.value(0).value(0).toInt(), Qt::Unchecked);
    EXPECT_EQ(states.value(1).value(0).toInt(), Qt::Checked);
    EXPECT_EQ(source->GetLongName(), "Bath temperature") << "the box never writes to its source";
    EXPECT_TRUE(source->IsVisible());
}

TEST_F(DataSourceAwareCheckBoxTest, WithoutAKnownSourceItIsAPlainCheckBox)
{
    const QUuid unknown = QUuid::createUuid();
    ZDataSourceAwareCheckBox plain(QStringLiteral("Plain"), true);
    ZDataSourceAwareCheckBox titled(unknown, QStringLiteral("Titled"), true);
    ZDataSourceAwareCheckBox bare(unknown);
    EXPECT_EQ(bare.text(), QString());
    EXPECT_FALSE(bare.isChecked());
    // The kind is stored and reported as changed even with no source to read a name from, so the
    // text stays empty.
    EXPECT_TRUE(bare.SetNameKind(ZDataSourceAwareCheckBox::ShortName));
    EXPECT_EQ(bare.text(), QString());

    // A source that turns up later is not looked for again.
    WatchedMeasurement* later = AddTemperature();
    later->SetLongName(QStringLiteral("Later"));
    later->SetVisible(false);
    // With no handler on the new source, its rename and its hiding cannot have reached any of the
    // three boxes.
    EXPECT_EQ(later->NameChanged.HandlerCount(), 0);
    EXPECT_EQ(plain.text(), "Plain");
    EXPECT_TRUE(plain.isChecked());
    EXPECT_EQ(titled.text(), "Titled");
    EXPECT_TRUE(titled.isChecked());
    EXPECT_EQ(bare.text(), QString());
}

TEST_F(DataSourceAwareCheckBoxTest, KeepsTheGivenTextUntilARenameAndOutlivesOrPrecedesItsSource)
{
    WatchedMeasurement* source = AddTemperature();
    // The given text and tick win over the source at first: the source is visible, yet the box
    // starts unticked. The pointer lets the test end the box's life before that of the source.
    auto box = std::make_unique<ZDataSourceAwareCheckBox>(source->GetEUID(), QStringLiteral("Given"), false);
    EXPECT_EQ(box->text(), "Given");
    EXPECT_FALSE(box->isChecked());
    source->SetLongName(QStringLiteral("Renamed"));
    EXPECT_EQ(box->text(), "Renamed");
    box.reset();
    // The destructor has to drop both subscriptions, or the next change in the source would call
    // into a dead box.
    EXPECT_EQ(source->NameChanged.HandlerCount(), 0);
    EXPECT_EQ(source->VisibilityChanged.HandlerCount(), 0);

    // Deleted for good first, the source takes its subscriptions with it (AddressSanitizer watches).
    box = std::make_unique<ZDataSourceAwareCheckBox>(source->GetEUID());
    ASSERT_TRUE(mRepository->DeleteDataSource(source->GetEUID(), false));
    // Here the source is already gone, so the box's destructor must not reach for its events.
    box.reset();
}

} // namespace
