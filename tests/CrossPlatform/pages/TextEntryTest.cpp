/*
 * Checks text entries that can follow one another, so that a follower shows its source's text and
 * is read-only. Entries find each other by name through a static registry, and a link is chosen
 * from a list whose index 0 means no link. The tests take links through editing, undo, renaming,
 * hiding, destruction and loading, and after each they compare texts and link states on both
 * sides. The registry and the undo stack are shared by all entries, so each test has to leave the
 * registry empty. Loading depends on the workspace as well: while an experiment is opening, names
 * are kept and links wait.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/pages/TextEntryRegistry.h"
#include "CrossPlatform/pages/VNTextEntry.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

#include <memory>

namespace {

class TextEntryTest : public PagesTest
{
protected:
    // Destroys the entries before looking at the registry, so an entry that fails to sign off on
    // destruction is noticed in the test that made it. Entries a test holds in its own variables
    // are gone by now.
    void TearDown() override
    {
        mEntries.clear();
        EXPECT_TRUE(TextEntryRegistry::Entries().isEmpty());
        PagesTest::TearDown();
    }
    // Each entry is allocated on its own, so the returned reference stays valid when later calls
    // make the vector grow.
    VNTextEntry& Make()
    {
        mEntries.push_back(std::make_unique<VNTextEntry>());
        return *mEntries.back();
    }
    static QString Text(const VNTextEntry& entry) { return entry.mTextItem->GetText(); }
    // Picks the source by name from the list the follower itself offers, as a user would. A name
    // that is not offered gives -1, and index 0 is the "no link" choice, so both fail the check.
    // With one source on offer its index is 1.
    static void Follow(VNTextEntry& follower, const VNTextEntry& source)
    {
        ZListType value = follower.GetLinkedValue();
        const int index = value.GetNames().indexOf(source.GetTextEntryName());
        ASSERT_GT(index, 0);
        value.SetIndex(index);
        follower.setProperty("LinkedValue", QVariant::fromValue(value));
    }
    // Index 0 is the entry for no link. This calls the setter directly, while Follow goes through
    // the Qt property.
    static void Unfollow(VNTextEntry& follower)
    {
        ZListType value = follower.GetLinkedValue();
        value.SetIndex(0);
        follower.SetLinkedValue(value);
    }
    // Save adds its element below the parent it is given. The document belongs to the caller, so
    // the returned element's tree lives on after this call.
    static QDomElement Saved(VNTextEntry& entry, QDomDocument& document)
    {
        QDomElement parent = document.createElement(QStringLiteral("WorkbookItem"));
        document.appendChild(parent);
        entry.Save(parent);
        return parent.firstChildElement(QStringLiteral("VNTextEntry"));
    }
    static bool LinkEnabled(VNTextEntry& entry)
    {
        QDomDocument metaData;
        metaData.setContent(entry.GetMetaData(QStringLiteral("LinkedValue")));
        return metaData.documentElement().firstChildElement(QStringLiteral("enabled")).text() == "true";
    }

    std::vector<std::unique_ptr<VNTextEntry>> mEntries;
};

TEST_F(TextEntryTest, NewEntriesTakeTheNextNamesOfTheirNamespace)
{
    VNTextEntry& first = Make();
    VNTextEntry& second = Make();
    EXPECT_FALSE(first.GetTextEntryName().isEmpty());
    EXPECT_NE(first.GetTextEntryName(), second.GetTextEntryName());
    EXPECT_EQ(TextEntryRegistry::Find(first.GetTextEntryName()), &first);
    EXPECT_EQ(TextEntryRegistry::Find(second.GetTextEntryName()), &second);
    // An entry made by class name registers as well; it is destroyed at the end of the test body,
    // before TearDown checks that the registry is empty.
    std::unique_ptr<QObject> made(NamedCreatorRegistry::Instance().Create(QStringLiteral("VNTextEntry")));
    EXPECT_NE(qobject_cast<VNTextEntry*>(made.get()), nullptr);
}

TEST_F(TextEntryTest, OpenedFilesKeepTheirNamesAPasteTakesAFreshOne)
{
    TrackingWorkspace workspace;
    // While an experiment is loading, a new entry stays without a name until Load gives it the
    // saved one.
    workspace.mLoadingExperiment = true;
    VNTextEntry& opened = Make();
    EXPECT_TRUE(opened.GetTextEntryName().isEmpty());
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNTextEntry"));
    element.setAttribute(QStringLiteral("ObjectName"), QStringLiteral("Speed"));
    element.setAttribute(QStringLiteral("HTML"), QStringLiteral("fast"));
    opened.Load(element);
    EXPECT_EQ(opened.GetTextEntryName(), "Speed");
    // Two entries of one name in the file: the last one loaded holds it.
    VNTextEntry& again = Make();
    again.Load(element);
    EXPECT_EQ(again.GetTextEntryName(), "Speed");
    EXPECT_EQ(TextEntryRegistry::Find("Speed"), &again);
    // From here on Load counts as a paste: the entry keeps the text of the element but not its
    // name, which is already in use.
    workspace.mLoadingExperiment = false;

    VNTextEntry& pasted = Make();
    pasted.Load(element);
    EXPECT_NE(pasted.GetTextEntryName(), "Speed");
    EXPECT_EQ(Text(pasted), "fast");
    EXPECT_EQ(TextEntryRegistry::Find("Speed"), &again);
    EXPECT_TRUE(pasted.GetLinkedValue().GetNames().contains("Speed"));
    // Destroys the pasted entry. Its departure must remove only its own name and leave the other
    // registration alone.
    mEntries.pop_back();
    EXPECT_EQ(TextEntryRegistry::Find("Speed"), &again);
}

TEST_F(TextEntryTest, FollowersShowAndFollowTheirSourceAndNeverChain)
{
    VNTextEntry& source = Make();
    VNTextEntry& first = Make();
    VNTextEntry& second = Make();
    VNTextEntry& other = Make();
    source.SetHtml(QStringLiteral("start"));
    Follow(first, source);
    Follow(second, source);
    EXPECT_EQ(source.GetLinkState(), VNTextEntry::EntrySource);
    EXPECT_EQ(first.GetLinkState(), VNTextEntry::EntryFollower);
    EXPECT_EQ(Text(first), "start");
    EXPECT_TRUE(first.IsReadOnly());

    // A new cursor stands at 0, so typing "re" in front of "start" gives "restart". The edit goes
    // through the document, not through SetHtml, and must still reach both followers.
    source.mTextItem->SetTextCursor(QTextCursor(source.mTextItem->GetDocument()));
    source.mTextItem->GetTextCursor().insertText(QStringLiteral("re"));
    EXPECT_EQ(Text(first), "restart");
    EXPECT_EQ(Text(second), "restart");

    // Followers are never offered, so no entry can follow one; a source cannot follow.
    const QStringList offered = other.GetLinkedValue().GetNames();
    EXPECT_EQ(offered, (QStringList { ZResourceManager::GetString(10000), source.GetTextEntryName() }));
    EXPECT_FALSE(LinkEnabled(source));
    EXPECT_TRUE(LinkEnabled(first));
    // Built by hand, because the offered list and the disabled property would not lead to this
    // choice. The setter itself has to refuse it.
    ZListType chain(1, { ZResourceManager::GetString(10000), other.GetTextEntryName() });
    source.SetLinkedValue(chain);
    EXPECT_EQ(source.GetLinkState(), VNTextEntry::EntrySource);
    ZListType toFollower(1, { ZResourceManager::GetString(10000), first.GetTextEntryName() });
    other.SetLinkedValue(toFollower);
    EXPECT_EQ(other.GetLinkState(), VNTextEntry::EntryUnlinked);
    // An index past the offered names does nothing.
    ZListType beyond = other.GetLinkedValue();
    // Only two names are offered, so index 7 points at nothing.
    beyond.SetIndex(7);
    other.SetLinkedValue(beyond);
    EXPECT_EQ(other.GetLinkState(), VNTextEntry::EntryUnlinked);
}

// What a reader sees of a document: each character with its font, colour and vertical alignment, and
// each paragraph's alignment.
QStringList LookOf(const QTextDocument* document)
{
    QStringList look;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        look << QStringLiteral("paragraph %1").arg(int(block.blockFormat().alignment()));
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Attributes the format leaves open are filled from the document's default font. Two
            // documents may therefore store their fonts differently and still compare equal if the
            // characters look the same.
            const QFont font = format.font().resolve(document->defaultFont());
            // QFont gives a point size of -1 when the size was set in pixels, so the pixel size is
            // used in that case.
            const QString size = font.pointSizeF() > 0 ? QStringLiteral("%1pt").arg(font.pointSizeF())
                                                       : QStringLiteral("%1px").arg(font.pixelSize());
            // A missing foreground is named as such, because the brush returned for it would read
            // as black and could not be told from text set to black.
            const QString colour = format.hasProperty(QTextFormat::ForegroundBrush)
                ? format.foreground().color().name()
                : QStringLiteral("default");
            // Written out per character and not per fragment, so that the same look split into
            // different fragments still compares equal.
            for (const QChar character : it.fragment().text()) {
                look << QStringLiteral("%1 %2 %3 %4%5%6 %7 %8")
                            .arg(character)
                            .arg(font.family(), size)
                            .arg(font.weight() > QFont::Normal ? "b" : "-")
                            .arg(font.italic() ? "i" : "-")
                            .arg(font.underline() ? "u" : "-")
                            .arg(colour)
                            .arg(int(format.verticalAlignment()));
            }
        }
    }
    return look;
}

// A follower takes each edit of its source: a change inside a paragraph alone, anything else as the
// whole text. Either way it looks like its source, and the follower's text records no undo step.
TEST_F(TextEntryTest, AFollowerLooksLikeItsSourceAfterEveryKindOfEdit)
{
    VNTextEntry& source = Make();
    VNTextEntry& follower = Make();
    QTextDocument* document = source.mTextItem->GetDocument();
    // Set before the link is made, so the follower has to arrive at the same fonts as its source
    // and cannot pass by sharing an untouched default.
    document->setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 15));
    source.SetHtml(
        QStringLiteral("<p>The <b>pendulum</b> swings</p><p style='color:#008000'>with a period</p>"));
    Follow(follower, source);
    // Equal arguments give a plain cursor for typing, different ones a selection. The cursor works
    // on the source's document directly, so the edits bypass the entry's own methods.
    auto select = [document](int from, int to) {
        QTextCursor cursor(document);
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        return cursor;
    };
    struct Edit
    {
        const char* mName;
        std::function<void()> mApply;
    };
    // The edits build on each other, so positions refer to the text as the earlier ones left it.
    // After "See: " has been put in front, position 12 lies within "pendulum" and gives
    // "penxydulum"; deleting 7 to 14 then removes "e penxy", which is partly plain and partly
    // bold. Inserting or reordering an edit shifts all positions after it.
    const std::vector<Edit> edits = {
        { "type at the end of a paragraph", [&] { select(18, 18).insertText(QStringLiteral("!")); } },
        { "type at the start", [&] { select(0, 0).insertText(QStringLiteral("See: ")); } },
        { "type inside a bold word", [&] { select(12, 12).insertText(QStringLiteral("xy")); } },
        { "delete across formats", [&] { select(7, 14).removeSelectedText(); } },
        { "make words italic",
            [&] {
                QTextCharFormat italic;
                italic.setFontItalic(true);
                // Merging changes only the italic property, so the other formats within the range
                // must survive in the follower too.
                select(2, 9).mergeCharFormat(italic);
            } },
        { "raise a character",
            [&] {
                QTextCharFormat raised;
                raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                select(3, 4).mergeCharFormat(raised);
            } },
        { "paste rich text",
            [&] {
                select(5, 5).insertHtml(
                    QStringLiteral("<u>under</u> <span style='color:#ff0000'>red</span>"));
            } },
        { "type in the second paragraph",
            [&] {
                // One less than characterCount, which includes the last paragraph separator, is
                // the end of the text.
                select(document->characterCount() - 1, document->characterCount() - 1)
                    .insertText(QStringLiteral(" of 2 s"));
            } },
        { "type after the follower was changed",
            [&] {
                // As long as the source's text, so that only the change count can tell.
                QString other = Text(source);
                for (QChar& character : other)
                    character = character == QLatin1Char('\n') ? character : QLatin1Char('z');
                // The follower now holds text its source never had. Passing on just the typed "b"
                // would leave it showing "b" and a row of z, so the whole text has to be taken
                // again.
                follower.mTextItem->SetText(other);
                select(0, 0).insertText(QStringLiteral("b"));
            } },
        { "type after an edit the followers did not hear",
            [&] {
                {
                    // The blocker ends with the inner braces, so the followers miss the "c" but
                    // hear the "d". The source then begins "bdc"; a follower given just the last
                    // change would lack the "c".
                    const QSignalBlocker quiet(&source);
                    select(1, 1).insertText(QStringLiteral("c"));
                }
                select(1, 1).insertText(QStringLiteral("d"));
            } },
        { "split a paragraph", [&] { select(4, 4).insertBlock(); } },
        { "centre a paragraph",
            [&] {
                QTextBlockFormat centred;
                centred.setAlignment(Qt::AlignHCenter);
                select(0, 0).mergeBlockFormat(centred);
            } },
        { "join paragraphs", [&] { select(4, 5).removeSelectedText(); } },
        { "undo", [&] { document->undo(); } },
        { "empty the text", [&] { select(0, document->characterCount() - 1).removeSelectedText(); } },
        { "type into the empty text", [&] { select(0, 0).insertText(QStringLiteral("a")); } },
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.mName);
        edit.mApply();
        EXPECT_EQ(Text(follower), Text(source));
        EXPECT_EQ(LookOf(follower.mTextItem->GetDocument()), LookOf(document));
        // An undo step in the follower's document would let it be taken back on its own, away from
        // its source.
        EXPECT_FALSE(follower.mTextItem->GetDocument()->isUndoAvailable());
    }
}

TEST_F(TextEntryTest, ChoosingNoLinkEmptiesAndUnlocksAndUndoLinksAgain)
{
    VNTextEntry& source = Make();
    VNTextEntry& follower = Make();
    source.SetHtml(QStringLiteral("words"));
    Follow(follower, source);
    // Making the link recorded a step of its own. Clearing it leaves the unlinking as the one step
    // that Undo and Redo act on.
    ZUndoStack::Instance()->Clear();
    Unfollow(follower);
    EXPECT_EQ(follower.GetLinkState(), VNTextEntry::EntryUnlinked);
    // It had just this one follower, so losing it also ends its state as a source.
    EXPECT_EQ(source.GetLinkState(), VNTextEntry::EntryUnlinked);
    EXPECT_TRUE(Text(follower).isEmpty());
    EXPECT_FALSE(follower.IsReadOnly());
    EXPECT_EQ(follower.GetLinkedValue().GetIndex(), 0);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(follower.GetLinkState(), VNTextEntry::EntryFollower);
    EXPECT_EQ(Text(follower), "words");
    EXPECT_EQ(follower.GetLinkedValue().GetIndex(), 1);
    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(Text(follower).isEmpty());
}

TEST_F(TextEntryTest, RenamingRefusesTakenNamesAndKeepsLinks)
{
    VNTextEntry& source = Make();
    VNTextEntry& follower = Make();
    Follow(follower, source);
    ScriptedAsker asker;
    // One scripted answer for each of the two refused renames below.
    asker.Answer(QStringLiteral("TextEntryNameRefused"), ZAskButton::Ok);
    asker.Answer(QStringLiteral("TextEntryNameRefused"), ZAskButton::Ok);
    const QString own = follower.GetTextEntryName();
    // The name an entry already holds is refused like a taken one, and the empty name is refused
    // with a different title. The name stays as it was after both.
    follower.setProperty("TextEntryName", own);
    follower.setProperty("TextEntryName", QString());
    EXPECT_EQ(follower.GetTextEntryName(), own);
    const QList<ScriptedAsker::Request> warnings = asker.RequestsOf(QStringLiteral("TextEntryNameRefused"));
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings.at(0).mTitle, ZResourceManager::GetString(11035));
    EXPECT_EQ(warnings.at(1).mTitle, ZResourceManager::GetString(11032));

    follower.setProperty("TextEntryName", QStringLiteral("Follower"));
    EXPECT_EQ(follower.GetTextEntryName(), "Follower");
    EXPECT_EQ(TextEntryRegistry::Find("Follower"), &follower);
    EXPECT_FALSE(TextEntryRegistry::Contains(own));
    // Followers are kept under their names, so a rename has to move the entry to its new key. The
    // text set below shows that the link still works afterwards.
    EXPECT_EQ(source.GetFollowers().keys(), QStringList { "Follower" });
    source.SetHtml(QStringLiteral("after"));
    EXPECT_EQ(Text(follower), "after");
}

TEST_F(TextEntryTest, HidingTakesLinksApartAndShowingPutsThemBack)
{
    VNTextEntry& source = Make();
    VNTextEntry& first = Make();
    VNTextEntry& second = Make();
    source.SetHtml(QStringLiteral("shared"));
    Follow(first, source);
    Follow(second, source);

    source.hide();
    EXPECT_TRUE(Text(first).isEmpty());
    EXPECT_EQ(first.GetLinkState(), VNTextEntry::EntryUnlinked);
    // The hidden source goes on counting as a source although its followers are unlinked, as it
    // has to link them again when it is shown. Meanwhile it is not offered to others.
    EXPECT_EQ(source.GetLinkState(), VNTextEntry::EntrySource);
    EXPECT_FALSE(first.GetLinkedValue().GetNames().contains(source.GetTextEntryName()));
    source.show();
    EXPECT_EQ(Text(first), "shared");
    EXPECT_EQ(Text(second), "shared");
    EXPECT_EQ(second.GetLinkState(), VNTextEntry::EntryFollower);

    first.hide();
    EXPECT_EQ(source.GetFollowers().size(), 1);
    // With the second follower hidden as well, none is left and the source becomes unlinked.
    // Showing the followers has to restore the links from their side, whereas above it was the
    // source that did so.
    second.hide();
    EXPECT_EQ(source.GetLinkState(), VNTextEntry::EntryUnlinked);
    first.show();
    second.show();
    EXPECT_EQ(source.GetLinkState(), VNTextEntry::EntrySource);
    EXPECT_EQ(source.GetFollowers().size(), 2);
    // A fresh edit shows that the restored link carries changes and not merely the text from
    // before.
    source.SetHtml(QStringLiteral("again"));
    EXPECT_EQ(Text(second), "again");
}

TEST_F(TextEntryTest, ADestroyedSourceLeavesItsFollowersUnlinkedAndSavedWithoutLink)
{
    // Held outside the list of entries so that it can be destroyed in the middle of the test.
    auto source = std::make_unique<VNTextEntry>();
    VNTextEntry& follower = Make();
    source->SetHtml(QStringLiteral("gone soon"));
    Follow(follower, *source);
    source.reset();
    EXPECT_EQ(follower.GetLinkState(), VNTextEntry::EntryUnlinked);
    EXPECT_TRUE(Text(follower).isEmpty());
    QDomDocument document;
    // QDomElement::attribute also returns an empty string for a missing attribute, so the link may
    // be saved empty or left out.
    EXPECT_EQ(Saved(follower, document).attribute("LinkedName"), "");
    // Undo of the link after the source went touches nothing that is gone.
    ZUndoStack::Instance()->Undo();
    // Redo would make the link again if it could; with the source gone the follower has to stay
    // unlinked.
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(follower.GetLinkState(), VNTextEntry::EntryUnlinked);
}

TEST_F(TextEntryTest, ADestroyedFollowerIsNotLinkedAgainWhenItsHiddenSourceShows)
{
    VNTextEntry& source = Make();
    auto follower = std::make_unique<VNTextEntry>();
    Follow(*follower, source);
    // Hiding comes first, so the source has a follower set aside to link again at the moment that
    // follower is destroyed.
    source.hide();
    follower.reset();
    source.show();
    EXPECT_TRUE(source.GetFollowers().isEmpty());
}

TEST_F(TextEntryTest, ALoadedLinkIsMadeAfterTheExperimentHasOpened)
{
    TrackingWorkspace workspace;
    VNTextEntry& source = Make();
    VNTextEntry& follower = Make();
    source.SetHtml(QStringLiteral("linked"));
    Follow(follower, source);
    QDomDocument document;
    QDomElement saved = Saved(follower, document);
    EXPECT_EQ(saved.attribute("LinkedName"), source.GetTextEntryName());

    workspace.mLoadingExperiment = true;
    VNTextEntry& loaded = Make();
    // Started before Load, so the time measured below covers the whole wait for the link.
    QElapsedTimer clock;
    clock.start();
    loaded.Load(saved);
    EXPECT_TRUE(loaded.IsLinkPending());
    EXPECT_EQ(loaded.GetLinkState(), VNTextEntry::EntryUnlinked);
    // Still opening: the link waits.
    QCoreApplication::processEvents();
    EXPECT_TRUE(loaded.IsLinkPending());
    workspace.mLoadingExperiment = false;
    // Waits with the event loop running, for at most five seconds, since the link is made from
    // there and not within Load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.IsLinkPending(); }, 5000));
    // The link comes after a delay, so at least 90 ms must have passed since Load began. A link
    // made at once would fail here.
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_EQ(loaded.GetLinkState(), VNTextEntry::EntryFollower);
    EXPECT_EQ(Text(loaded), "linked");

    // A saved source that is not registered leaves the entry unlinked.
    saved.setAttribute(QStringLiteral("LinkedName"), QStringLiteral("Nobody"));
    VNTextEntry& orphan = Make();
    orphan.Load(saved);
    // The wait also has to end when the name is not found; an entry left pending for good would
    // fail here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !orphan.IsLinkPending(); }, 5000));
    EXPECT_EQ(orphan.GetLinkState(), VNTextEntry::EntryUnlinked);
}

} // namespace
