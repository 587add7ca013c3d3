/*
 * Checks the journal as a whole: its list of snapshots, the thumbnail frame that mirrors the list,
 * the XML element it is stored in, and undo. AddSnapshot creates a snapshot and its thumbnail
 * together, Save writes the shared name counter and the snapshots in order, and Load rebuilds
 * both. The counter is static and outlives a single journal, so tests set it to a telltale value
 * before Load to see that the element really replaced it.
 */
#include "tests/CrossPlatform/journal/JournalFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/journal/VNJournal.h"
#include "CrossPlatform/journal/VNJournalThumbnail.h"
#include "CrossPlatform/journal/VNJournalThumbnailFrame.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QLabel>

namespace {

class VNJournalTest : public JournalFixture
{
protected:
    // Collects the titles by index, so one list comparison checks the number, the order and the
    // content of the snapshots.
    QStringList Titles(const VNJournal& journal) const
    {
        QStringList titles;
        for (int i = 0; i < journal.GetSnapshotCount(); ++i)
            titles << journal.GetSnapshot(i)->mTitle;
        return titles;
    }

    QDomDocument mDocument;
};

TEST_F(VNJournalTest, TheJournalElementCarriesTheCounterAndTheSnapshotsInOrder)
{
    VNJournal journal(nullptr, nullptr);
    QDomElement empty = mDocument.createElement(QStringLiteral("Journal"));
    journal.Save(empty);
    // Even an empty journal stores the counter, and nothing else.
    EXPECT_EQ(empty.attributes().count(), 1);
    EXPECT_EQ(empty.attribute(QStringLiteral("NextSnapshotIndex")), QStringLiteral("0"));
    EXPECT_FALSE(empty.hasChildNodes());

    // The journal builds the title from the page name, "Snapshot of A" for page A, and the
    // pictures take the names 0 to 2 in this order.
    for (const char* page : { "A", "B", "C" })
        journal.AddSnapshot(TwoColours(QSize(40, 20)).toImage(), QString::fromLatin1(page));
    ASSERT_EQ(journal.GetSnapshotCount(), 3);
    EXPECT_EQ(journal.GetThumbnailFrame()->GetThumbnailCount(), 3);
    QDomElement element = mDocument.createElement(QStringLiteral("Journal"));
    journal.Save(element);
    EXPECT_EQ(element.attribute(QStringLiteral("NextSnapshotIndex")), QStringLiteral("3"));
    QStringList files;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        EXPECT_EQ(child.tagName(), QStringLiteral("Snapshot"));
        files
            << child.firstChildElement(QStringLiteral("SnapshotImage")).attribute(QStringLiteral("FileName"));
    }
    EXPECT_EQ(files,
        QStringList({ QStringLiteral("images/JournalSnapshot0.png"),
            QStringLiteral("images/JournalSnapshot1.png"), QStringLiteral("images/JournalSnapshot2.png") }));
    // The pictures named in the element must be on disk once the journal has been saved, since the
    // element holds just their names.
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(AbsoluteFilePath(file)).isFile()) << file.toStdString();

    // Read back into a fresh journal, with another child in between that is not a snapshot.
    element.insertAfter(mDocument.createElement(QStringLiteral("Other")), element.firstChildElement());
    // The counter stands at 3 after the three snapshots above. Moving it to 99 makes sure that the
    // 3 checked below was read from the element.
    VNJournalSnapshot::SetNextSnapshotIndex(99);
    VNJournal loaded(nullptr, nullptr);
    loaded.Load(element);
    EXPECT_EQ(Titles(loaded),
        QStringList({ QStringLiteral("Snapshot of A"), QStringLiteral("Snapshot of B"),
            QStringLiteral("Snapshot of C") }));
    EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 3u);
    // Every loaded snapshot has its thumbnail, at the journal's width.
    VNJournalThumbnailFrame* frame = loaded.GetThumbnailFrame();
    ASSERT_EQ(frame->GetThumbnailCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Compares pointers: the thumbnail must show the journal's own snapshot and not a copy, or
        // later changes would not reach it.
        EXPECT_EQ(frame->GetThumbnail(i)->GetSnapshot(), loaded.GetSnapshot(i));
        EXPECT_EQ(frame->GetThumbnail(i)->GetThumbnailWidth(), VNJournal::DefaultThumbnailWidth);
        EXPECT_EQ(frame->GetThumbnail(i)->GetTitleLabel()->text(), loaded.GetSnapshot(i)->mTitle);
    }
}

TEST_F(VNJournalTest, TheCounterReadsAsZeroWhenMissingOrNotANumber)
{
    // A null entry leaves the attribute out. 4294967296 is one more than 32 unsigned bits hold,
    // and it must read as 0 like the others instead of being cut down or clamped.
    for (const char* stored :
        std::initializer_list<const char*> { nullptr, "", "seven", "-1", "4294967296" }) {
        QDomElement element = mDocument.createElement(QStringLiteral("Journal"));
        if (stored)
            element.setAttribute(QStringLiteral("NextSnapshotIndex"), QString::fromLatin1(stored));
        // Set to 12 before each load, so that a 0 afterwards comes from Load and not from the
        // previous round.
        VNJournalSnapshot::SetNextSnapshotIndex(12);
        VNJournal journal(nullptr, nullptr);
        journal.Load(element);
        EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 0u) << (stored ? stored : "(missing)");
        EXPECT_EQ(journal.GetSnapshotCount(), 0);
    }
    // The upper bound itself is valid: 4294967295 is kept as it is.
    QDomElement largest = mDocument.createElement(QStringLiteral("Journal"));
    largest.setAttribute(QStringLiteral("NextSnapshotIndex"), QStringLiteral("4294967295"));
    VNJournal journal(nullptr, nullptr);
    journal.Load(largest);
    EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 4294967295u);
}

TEST_F(VNJournalTest, UndoingASnapshotTakesTheSameOneBackAndRedoReturnsIt)
{
    VNJournal journal(nullptr, nullptr);
    // With no page name the title is just "Snapshot", without the "of" part.
    journal.AddSnapshot(TwoColours(QSize(20, 10)).toImage(), QString());
    ASSERT_EQ(journal.GetSnapshotCount(), 1);
    // Kept to compare identity after redo. Undo must not destroy the snapshot, because redo has to
    // put this very object back.
    VNJournalSnapshot* taken = journal.GetSnapshot(0);
    EXPECT_EQ(taken->mTitle, QStringLiteral("Snapshot"));
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(journal.GetSnapshotCount(), 0);
    // The thumbnail leaves together with its snapshot, so list and frame stay the same length.
    EXPECT_EQ(journal.GetThumbnailFrame()->GetThumbnailCount(), 0);
    ZUndoStack::Instance()->Redo();
    ASSERT_EQ(journal.GetSnapshotCount(), 1);
    EXPECT_EQ(journal.GetSnapshot(0), taken);
    EXPECT_EQ(journal.GetThumbnailFrame()->GetThumbnail(0)->GetSnapshot(), taken);
    // Redo wrote no second file.
    EXPECT_EQ(VNJournalSnapshot::GetNextSnapshotIndex(), 1u);
}

} // namespace
