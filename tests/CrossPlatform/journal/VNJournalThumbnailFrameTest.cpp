/*
 * Drives the thumbnail column of the journal with synthetic drag and mouse events, without a
 * visible window. The fixture builds a frame around a layout that ends in a stretch, Fill adds
 * thumbnails and forces the layout, and the tests then aim events at the resulting geometry. A
 * drag carries snapshot indices in the frame's own format; the frame turns the pointer position
 * into a gap and, on a drop, emits the indices with that gap. The gap is -1 wherever a drop would
 * do nothing, and the drawing test checks the same state in rendered pixels.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/selection/DraggedIndices.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <vector>

namespace {

// Holds the frame together with the snapshots its thumbnails point to, and offers helpers that
// send drags the way Qt delivers them.
class VNJournalThumbnailFrameTest : public JournalFixture
{
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this has to stop
        // here itself before it builds a frame on a broken fixture.
        if (HasFatalFailure())
            return;
        auto* layout = new QVBoxLayout;
        layout->setSpacing(10);
        layout->setContentsMargins(5, 5, 5, 5);
        // The stretch is the last layout item, and thumbnails go in front of it. The frame must
        // never count or return it as a thumbnail.
        layout->addStretch();
        mFrame = std::make_unique<VNJournalThumbnailFrame>(nullptr, layout, nullptr);
    }

    void TearDown() override
    {
        // The frame goes first, because its thumbnails hold plain pointers to the snapshots that
        // are cleared next.
        mFrame.reset();
        mSnapshots.clear();
        JournalFixture::TearDown();
    }

    // Snapshots without picture files of their own, which the frame's thumbnails do not need.
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto snapshot = std::make_unique<VNJournalSnapshot>();
            snapshot->mPicture = TwoColours(QSize(40, 20));
            snapshot->mTitle = QStringLiteral("Snapshot %1").arg(i);
            ASSERT_TRUE(mFrame->InsertThumbnail(
                mFrame->GetThumbnailCount(), new VNJournalThumbnail(snapshot.get(), 100, mFrame.get())));
            // Moving the unique_ptr into the vector leaves the snapshot at its address, so the
            // thumbnail's pointer stays valid even when the vector grows.
            mSnapshots.push_back(std::move(snapshot));
        }
        // Room for every thumbnail, as the scroll area gives the column.
        mFrame->resize(mFrame->layout()->sizeHint().expandedTo(QSize(200, 600)));
        // The frame is not shown, so the layout is run by hand. Without this the thumbnails would
        // have no usable geometry to aim at.
        mFrame->layout()->activate();
    }

    QRect GeometryOf(int index) const { return mFrame->GetThumbnail(index)->geometry(); }

    // Encodes the indices without asking the frame, so a test can also build data the frame itself
    // would not produce, such as index 300.
    static std::unique_ptr<QMimeData> DragOf(const QList<int>& indices)
    {
        auto data = std::make_unique<QMimeData>();
        data->setData(VNJournalThumbnailFrame::DragIndicesFormat, EncodeDraggedIndices(indices));
        return data;
    }

    // The gap the frame shows while the data is dragged to y.
    int DragTo(const QMimeData& data, int y)
    {
        QDragMoveEvent move(
            QPoint(50, y), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent handles the event before it returns, so the gap can be read right after it.
        QApplication::sendEvent(mFrame.get(), &move);
        return mFrame->GetCurrentDropIndex();
    }

    // Sends enter, move and drop at one position, the order of a real drag. The data is passed by
    // reference and must live until the drop has been handled.
    void DropAt(const QMimeData& data, int y)
    {
        QDragEnterEvent enter(QPoint(50, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mFrame.get(), &enter);
        DragTo(data, y);
        QDropEvent drop(QPointF(50, y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(mFrame.get(), &drop);
    }

    std::unique_ptr<VNJournalThumbnailFrame> mFrame;
    std::vector<std::unique_ptr<VNJournalSnapshot>> mSnapshots;
};

TEST_F(VNJournalThumbnailFrameTest, ListOperationsKeepTheTrailingStretch)
{
    EXPECT_EQ(mFrame->GetThumbnailCount(), 0);
    EXPECT_TRUE(mFrame->acceptDrops());
    Fill(2);
    VNJournalSnapshot extra;
    auto* last = new VNJournalThumbnail(&extra, 100, mFrame.get());
    // With two thumbnails the valid positions are 0 to 2, where 2 appends. A refused insert leaves
    // the thumbnail with the caller, who can use it again, as the third call does.
    EXPECT_FALSE(mFrame->InsertThumbnail(3, last));
    EXPECT_FALSE(mFrame->InsertThumbnail(-1, last));
    EXPECT_TRUE(mFrame->InsertThumbnail(2, last));
    ASSERT_EQ(mFrame->GetThumbnailCount(), 3);
    EXPECT_EQ(mFrame->GetThumbnail(2), last);
    EXPECT_EQ(mFrame->layout()->itemAt(3)->spacerItem() != nullptr, true) << "the stretch stays last";
    // Layout item 3 exists, but it is the stretch, so no thumbnail is returned for it.
    EXPECT_EQ(mFrame->GetThumbnail(3), nullptr);
    EXPECT_EQ(mFrame->GetThumbnail(-1), nullptr);
    EXPECT_EQ(mFrame->GetThumbnailIndex(last), 2);
    EXPECT_EQ(mFrame->GetThumbnailIndex(nullptr), -1);
    VNJournalThumbnail stranger(&extra, 100, nullptr);
    EXPECT_EQ(mFrame->GetThumbnailIndex(&stranger), -1);

    // With false the widget is handed out and the caller must delete it, hence the unique_ptr
    // below. With true the frame disposes of it and returns null.
    QWidget* taken = mFrame->TakeThumbnail(0, false);
    ASSERT_NE(taken, nullptr);
    std::unique_ptr<QWidget> owned(taken);
    EXPECT_EQ(mFrame->GetThumbnailCount(), 2);
    // A QPointer becomes null when its object is destroyed, which lets the test tell hidden from
    // deleted.
    QPointer<VNJournalThumbnail> destroyed = mFrame->GetThumbnail(0);
    EXPECT_EQ(mFrame->TakeThumbnail(0, true), nullptr);
    // Hidden at once, gone once the event loop turns.
    ASSERT_FALSE(destroyed.isNull());
    EXPECT_TRUE(destroyed->isHidden());
    // No event loop runs here, so the pending deletion is delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed.isNull());
    // One thumbnail is left, so index 1 is the stretch again, and it must not be taken out of the
    // layout.
    EXPECT_EQ(mFrame->TakeThumbnail(1, false), nullptr);
    EXPECT_EQ(mFrame->GetThumbnail(0), last);

    mFrame->RemoveAllThumbnails();
    EXPECT_EQ(mFrame->GetThumbnailCount(), 0);
    // The one remaining item is the stretch.
    EXPECT_EQ(mFrame->layout()->count(), 1);
}

TEST_F(VNJournalThumbnailFrameTest, DragDataCarriesTheIndicesAsTheyWere)
{
    Fill(3);
    QMimeData data;
    // An empty selection starts no drag: the call fails and the data stays without the format.
    EXPECT_FALSE(mFrame->SetDragIndices(&data, {}));
    EXPECT_FALSE(data.hasFormat(VNJournalThumbnailFrame::DragIndicesFormat));
    EXPECT_FALSE(mFrame->SetDragIndex(&data, nullptr));
    EXPECT_TRUE(mFrame->SetDragIndex(&data, mFrame->GetThumbnail(2)));
    QList<int> indices;
    ASSERT_TRUE(mFrame->ReadDragIndices(&data, indices));
    EXPECT_EQ(indices, QList<int>({ 2 }));
    // Setting the indices again replaces the earlier 2 instead of adding to it.
    EXPECT_TRUE(mFrame->SetDragIndices(&data, { 0, 2 }));
    ASSERT_TRUE(mFrame->ReadDragIndices(&data, indices));
    EXPECT_EQ(indices, QList<int>({ 0, 2 }));

    // Data from elsewhere: the old one-byte form, out of range, not ascending, repeated.
    const struct
    {
        // Names the case in the failure message, since the raw bytes would not be readable there.
        const char* mName;
        QByteArray mBytes;
    } refused[] = {
        { "one byte per index", QByteArray("\x01", 1) },
        { "beyond the count", EncodeDraggedIndices({ 3 }) },
        { "descending", EncodeDraggedIndices({ 2, 0 }) },
        { "repeated", EncodeDraggedIndices({ 1, 1 }) },
        { "none", EncodeDraggedIndices({}) },
    };
    // Each entry replaces the previous bytes, and a single bad one rejects the whole list. Index 3
    // is the first invalid one, as the frame holds 0 to 2.
    for (const auto& c : refused) {
        data.setData(VNJournalThumbnailFrame::DragIndicesFormat, c.mBytes);
        EXPECT_FALSE(mFrame->ReadDragIndices(&data, indices)) << c.mName;
    }
}

TEST_F(VNJournalThumbnailFrameTest, DropGapsSkipThePlacesNextToTheDraggedSnapshot)
{
    Fill(3);
    const QRect first = GeometryOf(0);
    const QRect second = GeometryOf(1);
    const QRect third = GeometryOf(2);
    // Two pixels inside the top edge means the gap before a thumbnail, two inside the bottom edge
    // the gap after it: for thumbnail 0 that is gap 0 and gap 1.
    const auto upper = [](const QRect& r) { return r.top() + 2; };
    const auto lower = [](const QRect& r) { return r.bottom() - 2; };

    // The gaps under positions, without a drag.
    EXPECT_EQ(mFrame->GetDropIndex(QPoint(50, upper(first))), 0);
    EXPECT_EQ(mFrame->GetDropIndex(QPoint(50, lower(first))), 1);
    EXPECT_EQ(mFrame->GetDropIndex(QPoint(50, second.top() - 1)), 1);
    EXPECT_EQ(mFrame->GetDropIndex(QPoint(50, lower(third))), 3);
    // Below the last thumbnail there is no gap, although the frame continues there. Appending
    // needs the lower part of the last thumbnail, which gives 3.
    EXPECT_EQ(mFrame->GetDropIndex(QPoint(50, third.bottom() + 5)), -1);

    const std::unique_ptr<QMimeData> dragOfOne = DragOf({ 1 });
    QDragEnterEvent enter(
        QPoint(50, upper(first)), Qt::CopyAction, dragOfOne.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mFrame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Snapshot 1 lies between gaps 1 and 2, and dropping it in either would leave it where it is,
    // so its whole height offers nothing.
    for (int y = second.top(); y <= second.bottom(); ++y)
        EXPECT_EQ(DragTo(*dragOfOne, y), -1) << y;
    // The top of the third thumbnail is gap 2, again next to the dragged snapshot. Its lower part
    // is gap 3, which does move it.
    EXPECT_EQ(DragTo(*dragOfOne, upper(third)), -1);
    EXPECT_EQ(DragTo(*dragOfOne, lower(third)), 3);
    EXPECT_EQ(DragTo(*dragOfOne, upper(first)), 0);
    EXPECT_EQ(DragTo(*dragOfOne, third.bottom() + 5), -1);

    QSignalSpy dropped(mFrame.get(), &VNJournalThumbnailFrame::snapshotsDropped);
    DropAt(*dragOfOne, lower(third));
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped.first().at(0).value<QList<int>>(), QList<int>({ 1 }));
    // The signal carries the gap as counted while the dragged snapshot is still in the list. The
    // receiver has to correct it: taking out index 1 shifts gap 3 down to index 2.
    EXPECT_EQ(dropped.first().at(1).toInt(), 3);
    EXPECT_EQ(AdjustDropIndex(1, 3), 2) << "snapshot 1 lands at index 2";
    // A drop clears the current gap, so no indicator stays behind.
    EXPECT_EQ(mFrame->GetCurrentDropIndex(), -1);
    DropAt(*dragOfOne, upper(first));
    ASSERT_EQ(dropped.size(), 2);
    EXPECT_EQ(dropped.last().at(1).toInt(), 0);

    // A selection whose first index is 0 dropped right after snapshot 0 moves nothing.
    DropAt(*DragOf({ 0, 2 }), lower(first));
    // The gap there is 1, directly after dragged index 0, so no third signal is emitted although
    // index 2 is part of the selection as well.
    EXPECT_EQ(dropped.size(), 2);

    // Anything but journal snapshots is refused at the door.
    QMimeData text;
    // The text looks like an index but lacks the frame's format, and the format is what decides.
    text.setText(QStringLiteral("2"));
    QDragEnterEvent foreign(QPoint(50, upper(first)), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mFrame.get(), &foreign);
    EXPECT_FALSE(foreign.isAccepted());
}

TEST_F(VNJournalThumbnailFrameTest, IndicesFromOneHundredTwentyEightOnTravelAndForeignOnesAreIgnored)
{
    // Enough thumbnails for an index above 127, which a signed byte could not carry.
    Fill(150);
    QMimeData data;
    ASSERT_TRUE(mFrame->SetDragIndex(&data, mFrame->GetThumbnail(140)));
    QSignalSpy dropped(mFrame.get(), &VNJournalThumbnailFrame::snapshotsDropped);
    // Near the top edge of thumbnail 10, so the expected gap is 10.
    const int y = GeometryOf(10).top() + 2;
    DropAt(data, y);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped.first().at(0).value<QList<int>>(), QList<int>({ 140 }));
    EXPECT_EQ(dropped.first().at(1).toInt(), 10);

    LogCapture log;
    // The format is right but the index is not one of the 150, so the drop must emit nothing, show
    // no gap and leave a line in the log.
    DropAt(*DragOf({ 300 }), y);
    EXPECT_EQ(dropped.size(), 1);
    EXPECT_EQ(mFrame->GetCurrentDropIndex(), -1);
    EXPECT_TRUE(log.Contains(QStringLiteral("outside the 150 items")))
        << log.Lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(VNJournalThumbnailFrameTest, TheDropIndicatorAndTheRubberBandAreDrawnWithTheSelectionBrush)
{
    Fill(3);
    // The appearance gives the brush; without it nothing would show.
    VelmarinAppearance appearance;
    const QRect first = GeometryOf(0);
    const QRect second = GeometryOf(1);
    // Snapshot 0 is dragged, which rules out gaps 0 and 1. The lower part of snapshot 1 is gap 2,
    // the first one that can be shown.
    const std::unique_ptr<QMimeData> drag = DragOf({ 0 });
    QDragEnterEvent enter(QPoint(50, 2), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mFrame.get(), &enter);
    ASSERT_EQ(DragTo(*drag, second.bottom() - 2), 2);

    // Renders the frame into a white image, so the painting can be checked without a window. The
    // image is a copy of one moment and has to be taken again after each change.
    const auto drawn = [&] {
        QImage image(mFrame->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        mFrame->render(&image);
        return image;
    };
    QImage image = drawn();
    // A pixel near the right edge at the top, away from the gap under test, serves as the
    // reference for unpainted frame.
    const QColor background = image.pixelColor(mFrame->width() - 3, 2);
    const int gapY = (second.bottom() + GeometryOf(2).top()) / 2;
    const QColor brush = appearance.GetSelectionBrush().color();
    ASSERT_EQ(brush.alpha(), 255) << "the pixel checks below read an opaque brush";
    EXPECT_EQ(image.pixelColor(second.center().x(), gapY), brush) << "the gap after snapshot 1 is filled";
    // The gap after snapshot 0 must stay unpainted: the indicator marks the current gap alone.
    EXPECT_EQ(image.pixelColor(second.center().x(), (first.bottom() + second.top()) / 2), background);

    // A press on the empty frame and a move draw the rubber band and select by it on every move.
    QSignalSpy select(mFrame.get(), &VNJournalThumbnailFrame::selectThumbnailsViaRect);
    // To the right of the thumbnails, so the press reaches the empty frame and not a snapshot.
    const QPoint origin(first.right() + 20, second.bottom());
    QMouseEvent press(QEvent::MouseButtonPress, origin, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mFrame.get(), &press);
    // A move event has no button of its own; the held left button is passed in the buttons
    // argument. Control is set to check that the modifiers travel with the signal.
    QMouseEvent move(
        QEvent::MouseMove, QPoint(2, first.top() + 4), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(mFrame.get(), &move);
    ASSERT_EQ(select.size(), 1);
    // The pointer moved up and to the left, yet the rectangle arrives normalised, with the current
    // position as its top left corner and the origin as its bottom right.
    EXPECT_EQ(select.first().at(0).toRect(), QRect(QPoint(2, first.top() + 4), origin));
    EXPECT_EQ(select.first().at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_TRUE(mFrame->IsRubberBandShown());
    image = drawn();
    // Three pixels inside the corner where the band began, so the point is covered by the band and
    // by no thumbnail.
    EXPECT_EQ(image.pixelColor(origin.x() - 3, origin.y() - 3), brush);
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mFrame.get(), &release);
    EXPECT_FALSE(mFrame->IsRubberBandShown());
    image = drawn();
    // The same pixel is back to the background, so the band is gone from the painting and not just
    // from the flag.
    EXPECT_EQ(image.pixelColor(origin.x() - 3, origin.y() - 3), background);
}

} // namespace
