/*
 * Checks the note tool of the overlay, whose tip, pointer line, background box and text box have
 * to stay in step while handles move, text grows, settings change and notes are loaded. Notes are
 * made through the overlay's CreateTool, and the text box is expected to be the background box
 * less 10 units on each side. Loading covers the current format, the older one without WrapMode,
 * whose long lines must be broken, and content or points that must be refused. The last test
 * renders the measuring tools and a note to an image and looks for their colours.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAngleTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZAnnotationTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCaliperTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCircleTool.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZLinePrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZRectPrimitive.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTextEditPrimitive.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <functional>

namespace {
class AnnotationToolTest : public TrackingFixture
{
protected:
    AnnotationToolTest()
    {
        // The stack is a single instance for the whole process, so one left from before is removed
        // before a new one is set up. Each test thus starts with an empty undo history.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
    }
    ~AnnotationToolTest() override { ZUndoStack::DestroyInstance(); }

    ZAnnotationTool* MakeNote()
    {
        // The cast gives null if the overlay makes no tool or one of another class. Each call adds
        // one more note to the same overlay.
        return dynamic_cast<ZAnnotationTool*>(mOverlay->CreateTool(OverlayObjectType::AnnotationTool));
    }

    static QRectF TextRect(ZAnnotationTool* note) { return note->GetTextBox()->geometry(); }

    static QDomElement Saved(ZAnnotationTool* note, QDomDocument& document)
    {
        QDomElement element = document.createElement(QStringLiteral("ToolObject"));
        document.appendChild(element);
        note->Save(element);
        return element;
    }

    // A saved note of an older version: tip, then the eight box handles, with the attributes given.
    static QDomElement OldNote(QDomDocument& document, const QString& attributes, const QString& content)
    {
        // The box handles span (100, 100) to (300, 160), a box 200 wide and 60 high, and the tip
        // lies below it at (300, 300). The attributes are pasted into the XML text, so they have
        // to be well formed.
        document.setContent(QStringLiteral("<ToolObject %1><ToolPosition><Point X=\"300\" Y=\"300\"/>"
                                           "<Point X=\"300\" Y=\"160\"/><Point X=\"100\" Y=\"100\"/>"
                                           "<Point X=\"200\" Y=\"160\"/><Point X=\"200\" Y=\"100\"/>"
                                           "<Point X=\"300\" Y=\"130\"/><Point X=\"100\" Y=\"130\"/>"
                                           "<Point X=\"300\" Y=\"100\"/><Point X=\"100\" Y=\"160\"/>"
                                           "</ToolPosition></ToolObject>")
                                .arg(attributes));
        QDomElement element = document.documentElement();
        // The content is set through the DOM since its markup and quotes would break the XML if
        // they were pasted into the text above.
        element.setAttribute(QStringLiteral("Content"), content);
        return element;
    }
};
} // namespace

TEST_F(AnnotationToolTest, ANewNotePointsFromAboveAtTheFrameCentreAndGrowsWithItsText)
{
    ZAnnotationTool* note = MakeNote();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->HasMeasurement());
    // Found by the interface's name, as the property panel looks for it.
    QObject* object = note;
    // For an interface, qobject_cast asks the class's meta object and gives null unless
    // Q_INTERFACES names it. Comparing with the static cast shows that it also returns the right
    // subobject.
    EXPECT_EQ(qobject_cast<IOverlayAnnotationTool*>(object), static_cast<IOverlayAnnotationTool*>(note));
    EXPECT_NE(object->qt_metacast("IOverlayAnnotationTool"), nullptr);
    EXPECT_TRUE(note->GetTextBox()->mTextItem->GetText().contains(QStringLiteral("Annotation")));
    // The first note of an overlay sits 1 unit up and left of the centre, its box min(W, H) / 8 above.
    EXPECT_EQ(note->GetTip()->pos(), QPointF(319, 239));
    // For a 640 by 480 frame the centre (320, 240) less 1 gives the tip (319, 239), and 480 / 8 =
    // 60 above it is the box's top, 179.
    const QRectF box = note->GetBoxRect();
    EXPECT_EQ(box.topLeft(), QPointF(319, 179));
    EXPECT_EQ(box.adjusted(10, 10, -10, -10), TextRect(note));
    EXPECT_GE(TextRect(note).width(), 150.0);
    EXPECT_LT(box.right(), 640.0);
    // The pointer runs from the tip up to the box's bottom side.
    const QLineF pointer = note->GetPointer()->line();
    EXPECT_EQ(pointer.p1(), QPointF(319, 239));
    // The tip is below the box, so the line has to end on the bottom side and not on one of the
    // others.
    EXPECT_DOUBLE_EQ(pointer.p2().y(), box.bottom());
    EXPECT_TRUE(note->GetPointer()->isVisible());

    // Three more lines typed into the note grow text and box alike.
    QGraphicsView view(&mScene);
    view.resize(700, 520);
    view.show();
    view.activateWindow();
    // Key events reach the text only in an active window, so the test stops here if the view does
    // not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    note->GetTextBox()->mTextItem->FocusText(Qt::OtherFocusReason);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    // The height is taken before typing, as the growth is measured against it.
    const double textHeight = TextRect(note).height();
    for (int line = 0; line < 3; ++line) {
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::keyClicks(&view, QStringLiteral("line %1").arg(line));
    }
    // Layout changes of graphics widgets can be posted as events, so these are handled before the
    // sizes are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(note->GetTextBox()->mTextItem->GetText().endsWith(QStringLiteral("line 2")))
        << note->GetTextBox()->mTextItem->GetText().toStdString();
    // Three added lines are far higher than 20 units in a usual font, so the check does not depend
    // on the exact font size.
    EXPECT_GT(TextRect(note).height(), textHeight + 20);
    EXPECT_EQ(note->GetBoxRect().adjusted(10, 10, -10, -10), TextRect(note));
    // Focused, the note is the overlay's active tool.
    EXPECT_EQ(mOverlay->GetActiveTool(), static_cast<IOverlayMeasurementTool*>(note));
}

TEST_F(AnnotationToolTest, TheTipCarriesTheNoteTheBoxReAimsThePointerAndBoxHandlesResizeNothing)
{
    ZAnnotationTool* note = MakeNote();
    const QRectF box = note->GetBoxRect();
    // Moving the tip by (30, 40) has to move box and text by the same amount, so the note keeps
    // its shape.
    note->GetTip()->setPos(note->GetTip()->pos() + QPointF(30, 40));
    EXPECT_EQ(note->GetBoxRect(), box.translated(30, 40));
    EXPECT_EQ(note->GetBoxRect().adjusted(10, 10, -10, -10), TextRect(note));

    // The box dragged away: the tip stays, the pointer leaves the box towards it.
    const QPointF tip = note->GetTip()->pos();
    // Moving the box is the opposite case: text and pointer follow, but the tip keeps pointing at
    // the same place in the picture.
    note->GetBackgroundBox()->setPos(note->GetBackgroundBox()->pos() + QPointF(-250, 0));
    EXPECT_EQ(note->GetTip()->pos(), tip);
    EXPECT_EQ(note->GetBoxRect().adjusted(10, 10, -10, -10), TextRect(note));
    const QRectF moved = note->GetBoxRect();
    const QLineF pointer = note->GetPointer()->line();
    EXPECT_EQ(pointer.p1(), tip);
    // The end point is inside the box grown by 1e-6 and outside the box shrunk by 1e-6, so it lies
    // on the border, whichever side that is.
    EXPECT_TRUE(moved.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(pointer.p2()));
    EXPECT_FALSE(moved.adjusted(1e-6, 1e-6, -1e-6, -1e-6).contains(pointer.p2()));

    // Every box handle sits on the box and goes back there when dragged.
    EXPECT_EQ(note->GetHandle(ZAnnotationTool::BottomRight)->pos(), moved.bottomRight());
    EXPECT_EQ(note->GetHandle(ZAnnotationTool::LeftMiddle)->pos(), QPointF(moved.left(), moved.center().y()));
    // The loop starts at BottomRight, which leaves out the tip: that one may be moved, while a box
    // handle has to return to its place.
    for (int handle = ZAnnotationTool::BottomRight; handle < ZAnnotationTool::HandleCount; ++handle) {
        SCOPED_TRACE(handle);
        ZDragHandle* item = note->GetHandle(handle);
        const QPointF place = item->pos();
        item->setPos(place + QPointF(50, 35));
        // The position is read right after setPos, so the handle must be put back within that call
        // and not by a later event.
        EXPECT_EQ(item->pos(), place);
        EXPECT_EQ(note->GetBoxRect(), moved);
    }

    // A tip inside the box has no pointer.
    note->GetBackgroundBox()->setPos(tip - QPointF(20, 20));
    EXPECT_FALSE(note->GetPointer()->isVisible());
}

TEST_F(AnnotationToolTest, BorderBackgroundAndPointerSettingsShowAndHideTheirParts)
{
    ZAnnotationTool* note = MakeNote();
    IOverlayAnnotationTool* settings = note;
    settings->SetShowBorder(false);
    EXPECT_FALSE(note->GetBackgroundBox()->isVisible());
    // Without the border the background box is hidden, so the text box has to fill the background
    // itself.
    EXPECT_TRUE(note->GetTextBox()->autoFillBackground());
    settings->SetShowBorder(true);
    EXPECT_TRUE(note->GetBackgroundBox()->isVisible());

    settings->SetBackColor(QColor(10, 20, 30));
    EXPECT_EQ(note->GetBackgroundBox()->brush().color(), QColor(10, 20, 30));
    // A transparent background must reach both the box's brush and the text box's palette, or one
    // of them would still cover the video. The box stays visible, as it also draws the border.
    settings->SetBackTransparent(true);
    EXPECT_EQ(note->GetBackgroundBox()->brush().color().alpha(), 0);
    EXPECT_EQ(note->GetTextBox()->palette().brush(QPalette::Active, QPalette::Window).color().alpha(), 0);
    EXPECT_FALSE(note->GetTextBox()->autoFillBackground());
    EXPECT_TRUE(note->GetBackgroundBox()->isVisible());

    settings->SetBorderColor(QColor(200, 0, 0, 100));
    // QColor compares alpha as well, so the alpha of 100 must have been dropped and the border
    // made opaque.
    EXPECT_EQ(settings->GetBorderColor(), QColor(200, 0, 0));
    EXPECT_EQ(note->GetBackgroundBox()->pen().color(), QColor(200, 0, 0));

    settings->SetShowPointer(false);
    EXPECT_FALSE(note->GetPointer()->isVisible());
    // The tip goes with the pointer, as a lone handle would have nothing to point with.
    EXPECT_FALSE(note->GetTip()->isVisible());
    settings->SetShowPointer(true);
    EXPECT_TRUE(note->GetPointer()->isVisible());
    EXPECT_TRUE(note->GetTip()->isVisible());

    // The text colour goes to the text typed next.
    settings->SetTextColor(QColor(0, 0, 200));
    EXPECT_EQ(settings->GetTextColor(), QColor(0, 0, 200));

    // Gravity is only kept.
    EXPECT_EQ(settings->GetGravity(), 16);
    // The box is taken before the change to show that gravity does not move or resize it.
    const QRectF box = note->GetBoxRect();
    settings->SetGravity(5);
    EXPECT_EQ(settings->GetGravity(), 5);
    EXPECT_EQ(note->GetBoxRect(), box);
}

TEST_F(AnnotationToolTest, ASavedNoteComesBackAndAnOldFileGetsItsSoftLineBreaks)
{
    ZAnnotationTool* note = MakeNote();
    // Gravity 5, the transparent background and the text all differ from a new note's defaults, so
    // a load that skipped one of them would be noticed.
    note->SetGravity(5);
    note->SetBackTransparent(true);
    note->GetTextBox()->SetPlainText(QStringLiteral("A ball rolls"));
    QDomDocument document;
    QDomElement saved = Saved(note, document);
    // WrapMode marks a note whose line breaks are already in its content; a note without it is
    // converted when loaded.
    EXPECT_EQ(saved.attribute(QStringLiteral("WrapMode")), QStringLiteral("TRUE"));
    EXPECT_EQ(saved.attribute(QStringLiteral("Gravity")), QStringLiteral("5"));
    EXPECT_TRUE(saved.attribute(QStringLiteral("Content")).contains(QStringLiteral("A ball rolls")));
    // Nine points are the tip and the eight box handles.
    EXPECT_EQ(saved.firstChildElement(QStringLiteral("ToolPosition")).childNodes().size(), 9);

    ZAnnotationTool* loaded = MakeNote();
    loaded->Load(saved);
    EXPECT_EQ(loaded->GetGravity(), 5);
    EXPECT_TRUE(loaded->GetBackTransparent());
    EXPECT_EQ(loaded->GetTextBox()->mTextItem->GetText(), QStringLiteral("A ball rolls"));
    EXPECT_EQ(loaded->GetBoxRect().topLeft(), note->GetBoxRect().topLeft());
    EXPECT_EQ(loaded->GetTip()->pos(), note->GetTip()->pos());

    // Stored in a box 200 wide: the long line breaks within 180, the short one stays.
    const QString words = QStringLiteral("the cart runs down the slope and the ball follows it all the way");
    QDomDocument old;
    ZAnnotationTool* converted = MakeNote();
    // The empty attributes leave WrapMode out, which makes this an old note.
    QDomElement element = OldNote(old, QString(), QStringLiteral("<p>%1</p><p>short</p>").arg(words));
    converted->Load(element);
    QTextDocument* text = converted->GetTextBox()->mTextItem->GetDocument();
    // The content has two paragraphs, so more than two blocks means that the long one was split.
    EXPECT_GT(text->blockCount(), 2);
    EXPECT_EQ(text->lastBlock().text(), QStringLiteral("short"));
    // simplified() turns the new breaks into single spaces, so the comparison shows that no word
    // was lost, doubled or cut.
    EXPECT_EQ(text->toPlainText().simplified(), (words + QStringLiteral(" short")));
    EXPECT_EQ(converted->GetBoxRect().topLeft(), QPointF(100, 100));
}

TEST_F(AnnotationToolTest, BadSavedNotesKeepTheirDefaultsAndLoadNoResource)
{
    struct Case
    {
        const char* name;
        QString attributes;
        QString content;
        std::function<void(ZAnnotationTool*)> check;
    };
    // Looking for "seen" as well keeps a load that dropped the whole content from passing.
    const auto noImage = [](ZAnnotationTool* note) {
        const QString html = note->GetTextBox()->mTextItem->ToHtml();
        EXPECT_FALSE(html.contains(QStringLiteral("<img"), Qt::CaseInsensitive));
        EXPECT_TRUE(note->GetTextBox()->mTextItem->GetText().contains(QStringLiteral("seen")));
    };
    // Each case has its own check. The resource cases carry WrapMode, so their content is loaded
    // without the line breaking of old notes.
    const Case cases[] = {
        { "local image", QStringLiteral("WrapMode=\"TRUE\""),
            QStringLiteral("seen<img src=\"file:///etc/passwd\">"), noImage },
        { "remote image", QStringLiteral("WrapMode=\"TRUE\""),
            QStringLiteral("seen<IMG SRC='http://example.invalid/a.png'/>"), noImage },
        { "style sheet", QStringLiteral("WrapMode=\"TRUE\""),
            QStringLiteral("<style>p { background: url(file:///etc/passwd) }</style><p>seen</p>"),
            [](ZAnnotationTool* note) {
                EXPECT_FALSE(note->GetTextBox()->mTextItem->ToHtml().contains(QStringLiteral("passwd")));
            } },
        { "Gravity text", QStringLiteral("Gravity=\"up\" ShowPointer=\"\" BackTransparent=\"yes\""),
            QString(),
            [](ZAnnotationTool* note) {
                // An unreadable number, an empty flag and the word "yes" each leave the default of
                // a new note: 16, true and false.
                EXPECT_EQ(note->GetGravity(), 16);
                EXPECT_TRUE(note->GetShowPointer());
                EXPECT_FALSE(note->GetBackTransparent());
            } },
        // Refused: one unbroken word of that size takes minutes to lay out.
        { "1 MB of content", QStringLiteral("WrapMode=\"TRUE\""), QString(1 << 20, QLatin1Char('x')),
            [](ZAnnotationTool* note) {
                // The content is 1 << 20 = 1,048,576 characters, and refusing it leaves the text a
                // new note starts with.
                EXPECT_EQ(note->GetTextBox()->mTextItem->GetText(), QStringLiteral("Annotation"));
            } },
        { "long lines without WrapMode", QString(),
            QStringLiteral("<p>%1</p>").arg(QStringLiteral("word ").repeated(2000)),
            [](ZAnnotationTool* note) {
                // One paragraph of 2000 words, 10,000 characters in all, has to come out as
                // several blocks.
                EXPECT_GT(note->GetTextBox()->mTextItem->GetDocument()->blockCount(), 1);
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new note for each case keeps values loaded by an earlier one from being taken for
        // defaults.
        ZAnnotationTool* note = MakeNote();
        QDomDocument document;
        QDomElement element = OldNote(document, test.attributes, test.content);
        note->Load(element);
        test.check(note);
    }

    // Handle points that are not finite, or huge: the handles stay finite and nothing breaks.
    for (const char* point : { "X=\"nan\" Y=\"1\"", "X=\"1e300\" Y=\"-1e300\"" }) {
        // NaN is not finite, but 1e300 is, so the second point gets past a mere finiteness test
        // and can still overflow in later sums or products.
        SCOPED_TRACE(point);
        ZAnnotationTool* note = MakeNote();
        QDomDocument document;
        // The same bad point is repeated nine times, so the tip and the eight box handles all get
        // it.
        document.setContent(QStringLiteral("<ToolObject WrapMode=\"TRUE\" Content=\"seen\"><ToolPosition>%1"
                                           "</ToolPosition></ToolObject>")
                                .arg(QStringLiteral("<Point %1/>").arg(QLatin1String(point)).repeated(9)));
        QDomElement element = document.documentElement();
        note->Load(element);
        for (const QPointF& position : note->GetHandlePositions())
            EXPECT_TRUE(std::isfinite(position.x()) && std::isfinite(position.y()));
        EXPECT_TRUE(std::isfinite(note->GetBoxRect().x()));
        // No check follows: the call is there to run the update with the positions that were
        // loaded.
        note->Update();
    }
}

TEST_F(AnnotationToolTest, TheToolsAreDrawnOnAGridFrame)
{
    mCalibration->SetUnits(1281);
    auto* caliper = dynamic_cast<ZCaliperTool*>(mOverlay->CreateTool(OverlayObjectType::DistanceTool));
    auto* circle = dynamic_cast<ZCircleTool*>(mOverlay->CreateTool(OverlayObjectType::RadiusTool));
    auto* angle = dynamic_cast<ZAngleTool*>(mOverlay->CreateTool(OverlayObjectType::AngleTool));
    ZAnnotationTool* note = MakeNote();
    // The casts give null for a tool of another class, so this has to hold before any of the four
    // is used.
    ASSERT_TRUE(caliper && circle && angle && note);
    caliper->SetHandlePositions({ QPointF(200, 450), QPointF(400, 420) });
    circle->SetHandlePositions({ QPointF(420, 300), QPointF(500, 380), QPointF(580, 300) });
    angle->SetHandlePositions({ QPointF(200, 240), QPointF(320, 160), QPointF(320, 280) });
    // The tip is placed first because moving it carries the box along; in the other order the box
    // would not end at (380, 40).
    note->GetTip()->setPos(QPointF(500, 200));
    note->GetBackgroundBox()->setPos(QPointF(380, 40));
    const QColor colours[] = { Qt::red, Qt::blue, QColor(0, 150, 0), Qt::magenta };
    ZToolObject* tools[] = { caliper, circle, angle, note };
    for (int i = 0; i < 4; ++i) {
        tools[i]->SetColor(colours[i]);
        tools[i]->SetSelected(true);
    }
    mPlayer->resize(640, 480);
    // Overlay, scene and image all measure 640 by 480 at scale 1, so a point of the overlay can be
    // looked up as the same pixel of the image.
    mOverlay->SetGeometry(QPointF(0, 0), QSizeF(640, 480), 1.0);
    mScene.setSceneRect(0, 0, 640, 480);
    QImage image(640, 480, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(200, 200, 200));
    for (int x = 0; x < 640; x += 40)
        painter.drawLine(x, 0, x, 480);
    for (int y = 0; y < 480; y += 40)
        painter.drawLine(0, y, 640, y);
    mScene.render(&painter, QRectF(0, 0, 640, 480), QRectF(0, 0, 640, 480));
    // The painter must finish with the image before it is saved and read.
    painter.end();
    ASSERT_TRUE(image.save(QStringLiteral("overlay_tools.png")));

    // A point on each tool's line, away from its handles and labels, has the tool's colour nearby.
    const auto near = [&](const QPointF& point, const QColor& colour) {
        // The search covers 5 by 5 pixels and allows each channel to be off by less than 60, which
        // leaves room for rounding and smoothed edges. White and the grey grid cannot match, as
        // they differ from each of the four colours by at least 200 in some channel.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor pixel = image.pixelColor(int(point.x()) + dx, int(point.y()) + dy);
                if (std::abs(pixel.red() - colour.red()) < 60 && std::abs(pixel.green() - colour.green()) < 60
                    && std::abs(pixel.blue() - colour.blue()) < 60)
                    return true;
            }
        return false;
    };
    // The middle between the caliper's handles (200, 450) and (400, 420) is (300, 435).
    EXPECT_TRUE(near(QPointF(300, 435), colours[0]));
    // The circle through the three handles has its centre at (500, 300) and radius 80.
    EXPECT_TRUE(near(QPointF(500, 220), colours[1]));
    // The first arm of the angle runs from (200, 240) to (320, 160), with its middle at (260,
    // 200).
    EXPECT_TRUE(near(QPointF(260, 200), colours[2]));
    const QRectF box = note->GetBoxRect();
    // The note's colour is expected on its border, here in the middle of the top side, away from
    // the corner handles.
    EXPECT_TRUE(near(QPointF(box.center().x(), box.top()), colours[3]));
}
