// The screenshot program's shots of widgets: the data selectors of scenes and of widgets, a display
// header's measurement menu, the graphics controls, the number editors, the calculator's parts and a
// text box holding a formula.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/calculatorui/editors/CalculatorMenu.h"
#include "CrossPlatform/calculatorui/window/CalculatorButtons.h"
#include "CrossPlatform/calculatorui/window/CalculatorCategoryButton.h"
#include "CrossPlatform/calculatorui/window/CalculatorExpressionFrame.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IFloatingButtonOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNUnitEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZMathMLTextObject.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEditGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/player/NullVideoPlayer.h"
#include "video/services/widget/ZVideoWidget.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCompleter>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace Screenshots {

// Horizontal and vertical selectors over the voltage, resting and under the pointer, and one bound
// to nothing.
void ShootSelectors(ZData::IDataSource& voltage)
{
    ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
    bundle->SetInput(0, voltage.GetDataToken());
    QGraphicsScene scene;
    scene.setBackgroundBrush(Qt::white);
    std::vector<ZDataSelectorGraphicsItem*> selectors;
    double x = 10;
    for (const bool vertical : { false, true }) {
        for (const bool hovered : { false, true }) {
            auto* selector = new ZDataSelectorGraphicsItem(nullptr, 5);
            scene.addItem(selector);
            selector->SetData(0, bundle);
            selector->ApplyOrientation(vertical ? Qt::Vertical : Qt::Horizontal, false);
            const QSizeF hint = selector->effectiveSizeHint(Qt::PreferredSize);
            selector->setGeometry(QRectF(QPointF(x, 10), hint));
            x += hint.width() + 20;
            if (hovered) {
                QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
                enter.setPos(selector->GetNameRect().center());
                enter.setScenePos(selector->mapToScene(enter.pos()));
                scene.sendEvent(selector, &enter);
            }
            selectors.push_back(selector);
        }
    }
    auto* unbound = new ZDataSelectorGraphicsItem(nullptr, 5);
    scene.addItem(unbound);
    unbound->setGeometry(QRectF(QPointF(x, 10), unbound->effectiveSizeHint(Qt::PreferredSize)));
    selectors.push_back(unbound);

    WriteScene(scene, QStringLiteral("selectors.png"));
    for (ZDataSelectorGraphicsItem* selector : selectors)
        delete selector;
    ZDataRepository::Instance()->DeleteBundle(bundle);
}

// A display header's product selector over the voltage with its categorised measurement menu open
// below it: the sensor's header row, the category rows, the edit entry and Quick Calcs.
void ShootProductSelectorMenu(ZData::IDataSource& voltage)
{
    ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
    bundle->SetInput(0, voltage.GetDataToken());
    QGraphicsScene scene;
    scene.setBackgroundBrush(Qt::white);
    auto* selector = new VNDataSelector(nullptr, 5);
    selector->SetQuickCalcMode(2);
    scene.addItem(selector);
    selector->SetData(0, bundle);
    const QSizeF hint = selector->effectiveSizeHint(Qt::PreferredSize);
    selector->setGeometry(QRectF(QPointF(10, 10), QSizeF(hint.width() + 40, hint.height())));
    // The pointer over the name makes the name the part whose menu opens.
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setScenePos(selector->mapToScene(selector->GetNameRect().center()));
    QCoreApplication::sendEvent(&scene, &move);
    selector->PopulateMenu();
    emit selector->AboutToShowMenu(selector, selector->GetMainMenu());
    QMenu* menu = selector->GetMainMenu();
    menu->popup(QPoint(0, 0));
    Settle();
    const QPixmap shown = menu->grab();
    menu->hide();
    const QRectF area = scene.itemsBoundingRect().adjusted(-10, -10, 10, 10);
    QPixmap picture(
        QSize(qMax(int(area.width()), shown.width() + 20), int(area.height()) + shown.height() + 10));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.drawPixmap(QPointF(10, area.height()), shown);
    painter.end();
    Write(picture, QStringLiteral("product-selector-menu.png"));
    delete selector;
    ZDataRepository::Instance()->DeleteBundle(bundle);
}

namespace {
// Offers a column of three floating buttons beside its item, the last one checkable.
class GalleryButtonOwner final : public IFloatingButtonOwner
{
public:
    void CreateFloatingButtons(ZFloatingButtonContainer* container) override
    {
        if (container->HasButtons())
            return;
        for (const char* name : { "delete.svg", "statistics.svg" }) {
            container->AddButton(ZResourceManager::GetImagePath(QLatin1String(name)), mItem, QPointF(), true)
                ->setZValue(100);
        }
        container
            ->AddCheckableButton(ZResourceManager::GetImagePath(QStringLiteral("deltaTool.svg")),
                ZResourceManager::GetImagePath(QStringLiteral("hideDeltaTool.svg")), mItem, QPointF(), true)
            ->setZValue(100);
        container->ArrangeButtonsInColumn(QPointF(mItem->size().width() + 5, 0));
    }
    void OnFloatingButtonsRemoved() override { }

    QGraphicsWidget* mItem = nullptr;
};
} // namespace

// Two text buttons (one under the pointer), a badge, floating buttons beside a box and a prompt above
// another, on one white scene.
void ShootControls()
{
    QGraphicsScene scene;
    const QIcon icon(ZResourceManager::GetImagePath(QStringLiteral("ImageSequence.svg")));
    double y = 70;
    for (const bool hovered : { false, true }) {
        auto* button = new ZTextButton(
            nullptr, hovered ? QStringLiteral("Choose a camera") : QStringLiteral("Open a video file"), icon);
        scene.addItem(button);
        button->ApplyAppearance();
        // As tall as its text with the margins wants.
        const double height = button->effectiveSizeHint(Qt::PreferredSize).height();
        button->setGeometry(QRectF(QPointF(10, y), QSizeF(300, height)));
        if (hovered) {
            QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
            scene.sendEvent(button, &enter);
        }
        y += height + 10;
    }
    auto* badge = new ZVisualControlElement(ZResourceManager::GetImagePath(QStringLiteral("deleteTool.svg")));
    scene.addItem(badge);
    badge->setPos(320, 70);

    auto* box = new QGraphicsWidget;
    box->setAutoFillBackground(true);
    QPalette boxColours = box->palette();
    boxColours.setColor(QPalette::Window, QColor(230, 240, 250));
    box->setPalette(boxColours);
    scene.addItem(box);
    box->setGeometry(QRectF(380, 70, 140, 100));
    GalleryButtonOwner owner;
    owner.mItem = box;
    ZFloatingButtonContainer buttons(&owner);
    buttons.ShowButtons();

    auto* display = new QGraphicsRectItem(0, 0, 420, 120);
    display->setPos(10, 260);
    display->setBrush(QColor(245, 245, 245));
    scene.addItem(display);
    auto* prompt = new ZFloatingPromptGraphicsItem(display, nullptr,
        QStringLiteral("Synchronise the movie with the data?"), QStringLiteral("Synchronise"),
        QStringLiteral("Later"));
    prompt->setPos(prompt->GetRestPosition().x(), 15);
    Settle();

    WriteScene(scene, QStringLiteral("controls-gallery.png"));
    buttons.Clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The widget selectors over the voltage, horizontal and vertical, resting and with the pointer over
// their names, and one whose input has no measurement.
void ShootWidgetSelectors(ZData::IDataSource& voltage)
{
    QWidget board;
    board.setAutoFillBackground(true);
    QPalette palette = board.palette();
    palette.setColor(QPalette::Window, Qt::white);
    board.setPalette(palette);
    int x = 10;
    int bottom = 0;
    for (const bool vertical : { false, true }) {
        for (const bool hovered : { false, true }) {
            auto* selector = new ZDataSelector(&board);
            ZData::IDataBundle* bundle = ZDataRepository::Instance()->CreateBundle1D(nullptr);
            bundle->SetInput(0, voltage.GetDataToken());
            selector->SetDataBundle(0, bundle);
            selector->SetLayout(vertical ? Qt::Vertical : Qt::Horizontal, false);
            selector->move(x, 10);
            x += selector->width() + 20;
            bottom = std::max(bottom, selector->geometry().bottom());
            if (hovered) {
                const QRect name = selector->GetMeasurementRect();
                QMouseEvent move(
                    QEvent::MouseMove, name.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(selector, &move);
            }
        }
    }
    auto* empty = new ZDataSelector(&board);
    empty->SetDataBundle(0, ZDataRepository::Instance()->CreateBundle1D(nullptr));
    empty->move(x, 10);
    board.resize(x + empty->width() + 10, std::max(bottom, empty->geometry().bottom()) + 10);
    Write(board.grab(), QStringLiteral("widget-selectors.png"));
}

namespace {
// A window and the pop-up open over it, in one picture.
QPixmap WithPopup(QWidget& window, QWidget* popup)
{
    const QRect frame(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QRect shown
        = popup && popup->isVisible() ? QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size()) : QRect();
    const QRect area = frame.united(shown);
    QPixmap picture(area.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(frame.topLeft() - area.topLeft(), window.grab());
    if (shown.isValid())
        painter.drawPixmap(shown.topLeft() - area.topLeft(), popup->grab());
    return picture;
}
} // namespace

// A panel with a place editor of a frequency in hertz or kilohertz and a unit edit, once with the unit
// edit's completer open and once with the editor's unit menu.
void ShootNumberEditors()
{
    QWidget panel;
    auto* form = new QFormLayout(&panel);
    auto* frequency = new ZNumberPlaceUnitEditor(
        &panel, { QStringLiteral("Hz"), QStringLiteral("kHz") }, 1000.0, QIcon(), QIcon(), true, true);
    frequency->SetRangeAndValue(0.001, 100000, 440);
    frequency->SetPlaces(-3, 4, 0, true);
    form->addRow(QStringLiteral("Frequency"), frequency);
    auto* units = new VNUnitEdit(&panel);
    form->addRow(QStringLiteral("Units"), units);
    panel.resize(320, panel.sizeHint().height());
    panel.show();
    Settle();

    units->setFocus();
    units->setText(QStringLiteral("k"));
    units->completer()->setCompletionPrefix(QStringLiteral("k"));
    units->completer()->complete();
    Settle();
    Write(WithPopup(panel, units->completer()->popup()), QStringLiteral("number-editors.png"));
    units->completer()->popup()->hide();

    ZToolButton* unitButton = frequency->GetUnitButton();
    if (unitButton && unitButton->menu()) {
        unitButton->menu()->popup(unitButton->mapToGlobal(QPoint(0, unitButton->height())));
        Settle();
        Write(WithPopup(panel, unitButton->menu()), QStringLiteral("number-editors-units.png"));
        unitButton->menu()->hide();
    }
}

// The calculator's measurement menu popped up over the sample's sources, its button pad with each
// category chosen in turn, and its expression frame showing a formula.
void ShootCalculator()
{
    CalculatorMenu menu(nullptr, true);
    QMenu* measurements = menu.FindInsertMeasurementMenu();
    measurements->popup(QPoint(40, 40));
    Settle();
    Write(measurements->grab(), QStringLiteral("calculator-measurement-menu.png"));
    measurements->hide();

    CalculatorButtons pad(nullptr);
    pad.resize(pad.sizeHint());
    pad.show();
    for (int id = 0; id < CalculatorButtons::CategoryCount; ++id) {
        pad.GetCategoryButton(id)->click();
        Settle();
        Write(pad.grab(), QStringLiteral("calculator-pad-%1.png").arg(id));
    }

    CalculatorExpressionFrame frame;
    frame.SetFeedbackText(QStringLiteral("a = 2"));
    frame.SetExpressionContent(QStringLiteral("<math><mn>2</mn><mo>\u00b7</mo><mi>a</mi></math>"));
    frame.resize(360, frame.sizeHint().height());
    frame.show();
    Settle();
    Write(frame.grab(), QStringLiteral("calculator-expression-frame.png"));
}

// A text box holding a formula among more lines than it shows, scrolled by its bar.
void ShootTextBox()
{
    QGraphicsScene scene;
    scene.setBackgroundBrush(Qt::white);
    QGraphicsView view(&scene);
    view.resize(300, 150);
    auto* box = new ZTextEditGraphicsItem(nullptr, false);
    scene.addItem(box);
    box->setGeometry(QRectF(10, 10, 260, 110));
    QTextDocument* document = box->mTextItem->GetDocument();
    document->documentLayout()->registerHandler(
        ZMathMLTextObject::FormulaObjectType, new ZMathMLTextObject(document));
    box->SetPlainText(QStringLiteral("The speed of the cart:\n"));
    box->mTextItem->MoveCursor(QTextCursor::End);
    QMimeData formula;
    formula.setData(ClipboardFormats::MathMLFormat,
        QByteArrayLiteral("<math><mi>v</mi><mo>=</mo><mfrac><mrow><mi>&Delta;</mi><mi>x</mi></mrow>"
                          "<mrow><mi>&Delta;</mi><mi>t</mi></mrow></mfrac></math>"));
    box->InsertFromMimeData(&formula);
    QTextCursor cursor = box->TextCursor();
    for (int line = 1; line <= 6; ++line)
        cursor.insertText(QStringLiteral("\nMeasurement %1").arg(line));
    view.show();
    Settle();
    Write(view.grab(), QStringLiteral("text-box.png"));
    delete box;
}

// The video box of 400 x 300 showing a 640 x 360 frame of colour bars: light grey above and below.
void ShootVideoWidget()
{
    QGraphicsScene scene;
    auto* video = new OrvikVideo::ZVideoWidget;
    scene.addItem(video);
    video->setGeometry(0, 0, 400, 300);
    video->SetVideoSize(QSize(640, 360));
    QImage& frame = video->GetPaintImage();
    const QRgb bars[] = { 0xFFFFFFFFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFF00FF00u, 0xFFFF00FFu, 0xFFFF0000u,
        0xFF0000FFu, 0xFF000000u };
    {
        QPainter painter(&frame);
        const int width = frame.width() / 8;
        for (int bar = 0; bar < 8; ++bar)
            painter.fillRect(bar * width, 0, width, frame.height(), QColor::fromRgb(bars[bar]));
    }
    WriteScene(scene, QStringLiteral("video-widget.png"));
}

namespace {
// A player that paints as the back ends do in their failed state: white, then the error text.
class FailedPlayer : public OrvikVideo::NullVideoPlayer
{
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(rect(), Qt::white);
        PaintErrorText(painter);
    }
};
} // namespace

// A movie player of 400 x 300 whose movie failed to open: the error with the file name and the help
// link, highlighted as under the mouse.
void ShootPlayerError()
{
    QGraphicsScene scene;
    auto* player = new FailedPlayer;
    scene.addItem(player);
    player->setGeometry(0, 0, 400, 300);
    player->SetErrorArgument(QStringLiteral("<b>Run 1.avi"));
    player->MarkFailed(5);
    WriteScene(scene, QStringLiteral("player-error.png"));
}

} // namespace Screenshots
