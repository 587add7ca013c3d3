#include "tests/CrossPlatform/hardwaresetup/InterfaceDrawingFixture.h"

#include "CrossPlatform/hardwaresetup/FadingLabel.h"
#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <string>
#include <utility>

namespace {

class InterfaceDrawingPaintTest : public InterfaceDrawingFixture
{
};

TEST_F(InterfaceDrawingPaintTest, APresentSensorIsJoinedInGreenAndAnAbsentOneInRedWithAWarning)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 1001);
    Put(hub, 1, 1001);
    // The first port's plug is in, the second's is not.
    ChannelOf(hub, 0)->SetPlugged(true);
    ChannelOf(hub, 1)->SetPlugged(false);
    InterfaceDrawingWidget& drawing = Draw(hub, 3, QSize(80, 68));
    drawing.Relayout();
    const SetupChannelInfo& present = *RecordOf(drawing).mChannels[0];
    const SetupChannelInfo& absent = *RecordOf(drawing).mChannels[1];
    ASSERT_TRUE(present.mConnected);
    ASSERT_FALSE(absent.mConnected);
    const QImage image = Paint(drawing);
    Save(image, QStringLiteral("connectors.png"));

    // Both icons lie below their ports. The present one: one straight line up from the icon, green
    // just under the picture, with no red anywhere on it.
    const QPoint port = present.mPortRect.center();
    const int x = std::abs(present.mIconRect.center().x() - port.x()) == 1 ? port.x()
                                                                           : present.mIconRect.center().x();
    const QPoint underPicture(x, (68 + present.mIconRect.top()) / 2);
    EXPECT_TRUE(HasColourNear(image, underPicture, IsGreen));
    EXPECT_FALSE(HasColourNear(image, underPicture, IsRed));

    // The absent one: from the icon's top to the bend and on to the port, red, with the warning at
    // the bend.
    const QPoint absentPort = absent.mPortRect.center();
    const int c = absentPort.x();
    const int e = absent.mIconRect.center().x();
    const int g = (c + e) / 2;
    const int m = (absent.mIconRect.top() + absentPort.y()) / 2;
    // The warning covers most of the first segment; the second runs from the bend up to the port.
    const QPoint bend(g + 3, m);
    const QPoint end(c + 2, absentPort.y() - 1);
    EXPECT_TRUE(HasColourNear(image, (bend + end) / 2, IsRed));
    EXPECT_FALSE(HasColourNear(image, (bend + end) / 2, IsGreen));
    const int warningX = std::abs(c - e) < 4 ? g - 5 : (c > e ? g - 8 : g - 3);
    const QRect warning(warningX, m - 6, 17, 17);
    EXPECT_GT(DrawnPixels(image, warning), 17 * 17 / 4);
    // Ports with sensors get no empty-port ring: the ring's left edge is the picture's grey.
    EXPECT_FALSE(HasColourNear(image, QPoint(present.mPortRect.left(), port.y()), IsYellow));
}

TEST_F(InterfaceDrawingPaintTest, EmptyPortsGetAYellowRingAndNothingIsDrawnWithoutARecord)
{
    ScriptedInterface* hub = AddScripted(13);
    InterfaceDrawingWidget& drawing = Draw(hub, 13, QSize(190, 104));
    drawing.Relayout();
    const SetupChannelInfo& analog = *RecordOf(drawing).mChannels[4];
    const QImage image = Paint(drawing);
    EXPECT_TRUE(
        HasColourNear(image, QPoint(analog.mPortRect.left(), analog.mPortRect.center().y()), IsYellow));
    // The picture at the RQ940's offset, nothing above it.
    EXPECT_EQ(image.pixelColor(5, 45), PictureGrey());
    EXPECT_EQ(image.pixelColor(5, 40).alpha(), 0);

    drawing.DropRecord();
    const QImage none = Paint(drawing);
    EXPECT_EQ(DrawnPixels(none, none.rect()), 0);
    EXPECT_EQ(none.pixelColor(5, 45).alpha(), 0);
}

TEST_F(InterfaceDrawingPaintTest, AWirelessDeviceFramesThePortsThatHoldASensor)
{
    ScriptedInterface* gate = AddScripted(1048);
    Put(gate, 0, 1001);
    InterfaceDrawingWidget& drawing = Draw(gate, 1048, QSize(80, 64));
    drawing.Relayout();
    const SetupChannelInfo& held = *RecordOf(drawing).mChannels[0];
    const SetupChannelInfo& free = *RecordOf(drawing).mChannels[1];
    const QImage image = Paint(drawing);
    // A square frame on the held port's rectangle: yellow at its corner, where no ring would reach.
    EXPECT_TRUE(HasColourNear(image, held.mPortRect.topLeft(), IsYellow));
    // The free port's ring passes its left edge but not its corner.
    EXPECT_TRUE(HasColourNear(image, QPoint(free.mPortRect.left(), free.mPortRect.center().y()), IsYellow));
    EXPECT_FALSE(IsYellow(image.pixelColor(free.mPortRect.topLeft() + QPoint(1, 1))));
}

TEST_F(InterfaceDrawingPaintTest, TheNoteFadesInFifteenStepsAtATimeOnTheProgramClockAndStops)
{
    InterfaceDrawingWidget& drawing = Draw(nullptr, 1000, QSize(40, 40));
    drawing.Relayout();
    drawing.resize(370, 90);
    drawing.show();
    FadingLabel* note = drawing.GetFadingLabel();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(note->objectName(), QStringLiteral("FadingLabel"));
    EXPECT_EQ(note->contentsMargins(), QMargins(5, 5, 5, 5));
    EXPECT_TRUE(note->wordWrap());
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    note->setText(QStringLiteral("<b>Sensor</b> added"));
    note->resize(200, 40);
    note->FadeIn();
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->IsFading());

    std::vector<int> alphas;
    for (int step = 0; step < 30 && note->IsFading(); ++step) {
        alphas.push_back(note->GetAlpha());
        ASSERT_TRUE(mClock->AdvanceMs(FadingLabel::StepMs));
        QApplication::processEvents();
    }
    std::vector<int> expected;
    for (int alpha = 0; alpha <= 240; alpha += 15)
        expected.push_back(alpha);
    EXPECT_EQ(alphas, expected);
    EXPECT_FALSE(note->IsFading());
    EXPECT_EQ(note->GetAlpha(), 255);
    // Shown again, it starts from transparent.
    note->FadeIn();
    EXPECT_EQ(note->GetAlpha(), 0);
    EXPECT_TRUE(note->IsFading());
}

// Counts the expansion-port manager's visibility events, keeping the last one's interface and state.
class VisibilityListener : public ZEventHandlerHost
{
public:
    VisibilityListener()
    {
        ExpansionPortManager::Instance().AddHandler(ZOneArgDelegate(this, &VisibilityListener::On));
    }
    ~VisibilityListener() override
    {
        ExpansionPortManager::Instance().RemoveHandler(ZOneArgDelegate(this, &VisibilityListener::On));
    }
    int mCount = 0;
    Korvel::IInterface* mInterface = nullptr;
    bool mVisible = false;

private:
    void On(ExpansionPortVisibilityArgs& arguments)
    {
        ++mCount;
        mInterface = arguments.mInterface;
        mVisible = arguments.mVisible;
    }
};

TEST_F(InterfaceDrawingPaintTest, TogglingTheExpansionPanelTellsListenersOnceAndRelaysTheDrawingOut)
{
    RQ940Interface* universal = AddRQ940();
    InterfaceDrawingWidget& drawing = Draw(universal, 13, QSize(190, 104));
    drawing.Relayout();
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    EXPECT_FALSE(manager.HasPanel(universal));
    EXPECT_FALSE(manager.IsPanelVisible(universal));
    drawing.ShowExpansionPort(&RecordOf(drawing));
    ASSERT_TRUE(manager.HasPanel(universal));
    EXPECT_TRUE(manager.IsPanelVisible(universal));
    // Every expansion channel of the record, at its port rectangle.
    const RQ940ExpansionPort& panel = *manager.FindPanel(universal);
    int expansionChannels = 0;
    for (Korvel::IInterfaceChannel* channel : universal->GetChannels())
        expansionChannels += channel->IsExpansionChannel() ? 1 : 0;
    EXPECT_EQ(panel.GetChannelRects().size(), expansionChannels);
    EXPECT_EQ(panel.GetPanelRect(), QRect(0, 45 + 250, 190, 100));
    // Only one panel per interface.
    drawing.ShowExpansionPort(&RecordOf(drawing));
    EXPECT_EQ(manager.PanelCount(), 1);

    const int height = drawing.sizeHint().height();
    VisibilityListener listener;
    universal->SetExpansionPortActive(true);
    manager.SetPanelVisible(universal, true);
    EXPECT_EQ(listener.mCount, 1);
    EXPECT_EQ(listener.mInterface, universal);
    EXPECT_TRUE(listener.mVisible);
    EXPECT_EQ(drawing.sizeHint().height(), height + 250);

    universal->SetExpansionPortActive(false);
    manager.SetPanelVisible(universal, false);
    EXPECT_EQ(listener.mCount, 2);
    EXPECT_FALSE(listener.mVisible);
    EXPECT_FALSE(manager.IsPanelVisible(universal));
    EXPECT_EQ(drawing.sizeHint().height(), height);
    // The event goes out even for an interface without a panel; without an interface it does not.
    RQ940Interface* other = AddRQ940();
    manager.SetPanelVisible(other, true);
    EXPECT_EQ(listener.mCount, 3);
    EXPECT_EQ(listener.mInterface, other);
    manager.SetPanelVisible(nullptr, true);
    EXPECT_EQ(listener.mCount, 3);
}

TEST_F(InterfaceDrawingPaintTest, TheShownPanelOfAnAbsentExpansionUnitCarriesItsWarning)
{
    RQ940Interface* universal = AddRQ940();
    InterfaceDrawingWidget& drawing = Draw(universal, 13, QSize(190, 104));
    drawing.Relayout();
    drawing.ShowExpansionPort(&RecordOf(drawing));
    universal->SetExpansionPortActive(true);
    ExpansionPortManager::Instance().SetPanelVisible(universal, true);
    ASSERT_FALSE(universal->IsExpansionAccessoryPresent());
    const RQ940ExpansionPort& panel = *ExpansionPortManager::Instance().FindPanel(universal);
    const QImage image = Paint(drawing);
    Save(image, QStringLiteral("rq940_expansion.png"));

    const QRect title = panel.GetTitleRect();
    EXPECT_EQ(title.right() + 1, panel.GetPanelRect().right() + 1 + 2);
    EXPECT_EQ(title.top(), panel.GetPanelRect().top() - 10 - 2);
    const QRect warning(title.left() - 16, title.top() - 2, 16, 16);
    EXPECT_GT(DrawnPixels(image, warning), 16 * 16 / 4);
    // The box's body, under its title row, is the gradient's grey, not the background.
    const QPoint body(panel.GetPanelRect().left() + 20, panel.GetPanelRect().top() + 30);
    EXPECT_NE(image.pixelColor(body).alpha(), 0);
    // A click inside the box finds the interface while it shows its expansion port.
    bool found = false;
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(body), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(ExpansionPortManager::Instance().PanelAt(press, found), universal);
    EXPECT_TRUE(found);
    universal->SetExpansionPortActive(false);
    EXPECT_EQ(ExpansionPortManager::Instance().PanelAt(press, found), nullptr);
    EXPECT_FALSE(found);

    // The panel's picture is kept between paints and made again where the panel moves to.
    universal->SetExpansionPortActive(true);
    EXPECT_EQ(Paint(drawing), image);
    const int top = panel.GetPanelRect().top();
    ExpansionPortManager::Instance().SetPanelTop(universal, top + 30);
    const QImage moved = Paint(drawing);
    EXPECT_NE(moved.pixelColor(body + QPoint(0, 30)).alpha(), 0);
    EXPECT_EQ(moved.pixelColor(QPoint(body.x(), top + 5)).alpha(), 0) << "nothing left where the box was";
}

TEST_F(InterfaceDrawingPaintTest, TheExpansionPanelsLabelsLieApartInsideTheirRoomAndItsWarningSaysWhy)
{
    RQ940Interface* universal = AddRQ940();
    InterfaceDrawingWidget& drawing = Draw(universal, 13, QSize(190, 104));
    drawing.Relayout();
    drawing.ShowExpansionPort(&RecordOf(drawing));
    universal->SetExpansionPortActive(true);
    ExpansionPortManager::Instance().SetPanelVisible(universal, true);
    const RQ940ExpansionPort& panel = *ExpansionPortManager::Instance().FindPanel(universal);
    const QImage image = Paint(drawing);
    Save(image, QStringLiteral("rq940_expansion_labels.png"));

    // Each analog input's label fits its own room; none lies over another.
    const QVector<RQ940ExpansionPort::Label> labels = panel.AnalogLabels();
    ASSERT_FALSE(labels.isEmpty());
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 7));
    QStringList texts;
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_FALSE(labels[i].mText.isEmpty()) << i;
        EXPECT_LE(metrics.horizontalAdvance(labels[i].mText), labels[i].mRect.width() + 1)
            << labels[i].mText.toStdString();
        for (int j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].mRect.intersects(labels[j].mRect))
                << labels[i].mText.toStdString() << " over " << labels[j].mText.toStdString();
        texts << labels[i].mText;
    }
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), labels.size())
        << "labels that cannot be told apart: " << texts.join(',').toStdString();
    // The heading stays inside the box; the title is as wide as its text.
    EXPECT_TRUE(panel.GetPanelRect().contains(panel.HeadingRect()));
    EXPECT_GE(panel.GetTitleRect().width(),
        QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold))
            .horizontalAdvance(QStringLiteral("Expansion Port")));

    // The warning beside the title gives its reason as its tip.
    const QVector<QRect> warnings = drawing.GetWarningRects();
    ASSERT_TRUE(warnings.contains(panel.GetWarningRect()));
    const QPoint at = panel.GetWarningRect().center();
    QHelpEvent hover(QEvent::ToolTip, at, drawing.mapToGlobal(at));
    QApplication::sendEvent(&drawing, &hover);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("The expansion unit is not attached to the interface."));
    QToolTip::hideText();
}

TEST_F(InterfaceDrawingPaintTest, DestroyingOneRQ940sDrawingLeavesTheOthersPanel)
{
    RQ940Interface* first = AddRQ940();
    RQ940Interface* second = AddRQ940();
    InterfaceDrawingWidget& firstDrawing = Draw(first, 13, QSize(190, 104));
    InterfaceDrawingWidget& secondDrawing = Draw(second, 13, QSize(190, 104));
    for (InterfaceDrawingWidget* drawing : { &firstDrawing, &secondDrawing }) {
        drawing->Relayout();
        drawing->ShowExpansionPort(&RecordOf(*drawing));
    }
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    ASSERT_EQ(manager.PanelCount(), 2);
    mBlocks.front().mDrawing.reset();
    EXPECT_FALSE(manager.HasPanel(first));
    EXPECT_TRUE(manager.HasPanel(second));
    EXPECT_EQ(manager.PanelCount(), 1);
    // Clearing before the set-up is rebuilt takes every panel.
    secondDrawing.ClearDrawing();
    EXPECT_EQ(manager.PanelCount(), 0);
    EXPECT_EQ(manager.FindPanel(second), nullptr);
}

TEST_F(InterfaceDrawingPaintTest, DeletingAllPanelsLeavesTheDigitalOutputToolWithoutRows)
{
    // Without a page tool manager there is no tool to empty, and none is made.
    ExpansionPortManager::Instance().DeleteAllPanels();
    EXPECT_EQ(PageToolManager::Instance(), nullptr);

    RQ940Interface* universal = AddRQ940();
    InterfaceDrawingWidget& drawing = Draw(universal, 13, QSize(190, 104));
    drawing.Relayout();
    drawing.ShowExpansionPort(&RecordOf(drawing));
    PageToolManager::Create();
    DigitalOutputTool* tool = PageToolManager::Instance()->GetDigitalOutputTool();
    universal->SetExpansionPortActive(true);
    ASSERT_GT(tool->GetOutputRowCount(), 0);
    ASSERT_NE(tool->FindExpansionPort(universal->GetEUID()), nullptr);

    drawing.ClearDrawing();
    EXPECT_EQ(ExpansionPortManager::Instance().PanelCount(), 0);
    EXPECT_EQ(tool->GetOutputRowCount(), 0);
    EXPECT_EQ(tool->FindExpansionPort(QUuid()), nullptr);
    PageToolManager::Destroy();
}

// The largest difference of one channel between two images of one size, and how many pixels differ.
std::pair<int, int> Difference(const QImage& a, const QImage& b)
{
    int worst = 0;
    int pixels = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            worst = std::max(worst, d);
            pixels += d != 0 ? 1 : 0;
        }
    }
    return { worst, pixels };
}

// The drawing keeps its last picture and copies it while nothing it paints has changed; this compares
// that with painting afresh, before and after changes. Over a clear background the pixels are the
// same; over an opaque one a pixel where two part-covering strokes meet may round one level apart, as
// blending them first and then onto the background rounds in another order.
TEST_F(InterfaceDrawingPaintTest, TheKeptPictureGivesThePixelsOfPaintingAfresh)
{
    RQ940Interface* universal = AddRQ940();
    Put(universal, 0, 266);
    Put(universal, 1, 1001);
    Put(universal, 2, 1001);
    for (int i = 4; i < 8; ++i)
        Put(universal, i, 3001);
    ChannelOf(universal, 1)->SetPlugged(true);
    ChannelOf(universal, 2)->SetPlugged(false);
    InterfaceDrawingWidget& drawing = Draw(universal, 13, QSize(190, 104));
    drawing.Relayout();
    drawing.ShowExpansionPort(&RecordOf(drawing));
    universal->SetExpansionPortActive(true);
    ExpansionPortManager::Instance().SetPanelVisible(universal, true);
    drawing.Relayout();
    drawing.resize(drawing.sizeHint());

    const auto paint = [&drawing](const QColor& background, QImage::Format format, bool kept) {
        InterfaceDrawingWidget::SetPictureKept(kept);
        QImage image(drawing.size(), format);
        image.fill(background);
        // Off the origin, as a block inside the set-up panel is.
        drawing.render(&image, QPoint(3, 5), QRegion(), QWidget::RenderFlags());
        InterfaceDrawingWidget::SetPictureKept(true);
        return image;
    };
    struct Case
    {
        QColor mBackground;
        QImage::Format mFormat;
    };
    const Case cases[] = {
        { Qt::transparent, QImage::Format_ARGB32_Premultiplied },
        { QColor(239, 239, 239), QImage::Format_ARGB32_Premultiplied },
        { QColor(40, 60, 200), QImage::Format_RGB32 },
    };
    const auto compare = [&](const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(when) + " over " + c.mBackground.name(QColor::HexArgb).toStdString()
                + " format " + std::to_string(c.mFormat));
            const QImage fresh = paint(c.mBackground, c.mFormat, false);
            // Twice: the first paint may make the kept picture, the second copies it.
            for (int round = 0; round < 2; ++round) {
                const QImage kept = paint(c.mBackground, c.mFormat, true);
                const auto [worst, pixels] = Difference(kept, fresh);
                if (c.mBackground.alpha() == 0) {
                    EXPECT_EQ(worst, 0) << pixels << " pixels differ";
                } else {
                    EXPECT_LE(worst, 1);
                    EXPECT_LT(pixels, fresh.width() * fresh.height() / 1000);
                }
            }
        }
    };
    compare("first");
    const QImage before = paint(Qt::transparent, QImage::Format_ARGB32_Premultiplied, true);
    // A sensor taken away: its icon and connector go, so the kept picture must be made again.
    universal->RemoveSensor(ChannelOf(universal, 4), false, false, nullptr);
    drawing.Relayout();
    EXPECT_NE(paint(Qt::transparent, QImage::Format_ARGB32_Premultiplied, true), before);
    compare("after a removal");
    // So must the panel hidden.
    const QImage shown = paint(Qt::transparent, QImage::Format_ARGB32_Premultiplied, true);
    ExpansionPortManager::Instance().SetPanelVisible(universal, false);
    EXPECT_NE(paint(Qt::transparent, QImage::Format_ARGB32_Premultiplied, true), shown);
    compare("with the panel hidden");
}

} // namespace
