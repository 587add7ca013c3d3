// ZDataSelector: a flat button whose hot part is raised as a bevel, with the data set's symbol or the
// icon before the text, horizontal or turned by -90 degrees.
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ElidedText.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"

#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSvgRenderer>

void ZDataSelector::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (mOrientation == Qt::Horizontal)
        PaintHorizontal(painter);
    else
        PaintVertical(painter);
    event->accept();
}

// Sets the render hints before the editing test, because the text and symbols painted afterwards
// use the same painter and need them even when no bevel is drawn.
void ZDataSelector::PaintBevel(QPainter& painter, bool empty)
{
    // High-quality antialiasing is what plain antialiasing does in this Qt.
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    if (mEditing)
        return;
    const QRect highlight = mHotPart == UnitPart ? GetUnitRect() : GetTextRect();
    // A hot part or a pressed button gets the hover look; otherwise an empty selector may get a
    // plain bevel, if mDrawEmptyBevel asks for one.
    if (mHotPart != NoPart || isDown())
        DrawBevel(painter, highlight, true);
    else if (mDrawEmptyBevel && empty)
        DrawBevel(painter, highlight, false);
}

void ZDataSelector::DrawBevel(QPainter& painter, const QRect& highlight, bool hovered)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= QStyle::State_AutoRaise;
    // While the menu is open the mouse is usually over the menu and not the button, so the hover
    // state is added by hand to keep the part highlighted.
    if (mMenu && mMenu->isVisible())
        option.state |= QStyle::State_MouseOver;
    // initFrom may already have set the hover state; the bevel of an empty selector must not show
    // it.
    if (!hovered)
        option.state &= ~QStyle::State_MouseOver;
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.rect = highlight;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
}

// Paints in layers: bevel, then text, then symbol or icon. The text rectangle first gives up the
// width of an icon plus IconGap where one is to be shown.
void ZDataSelector::PaintHorizontal(QPainter& painter)
{
    PaintBevel(painter, !HasInputDataSource() && !HasInputDataSet() && !mDataSetPart);

    const QMargins margins(
        qRound(mMarginLeft), qRound(mMarginTop), qRound(mMarginRight), qRound(mMarginBottom));
    const int room = iconSize().width() + IconGap;
    ZData::IDataInfo* dataSet = InputDataSet();
    const bool dataSetSymbol = dataSet && mShowDataSetSymbol;
    QRect textRect;
    if (mMultiLine) {
        textRect = GetTextRect().marginsRemoved(margins);
        if (dataSetSymbol || HasIconRoom(true)) {
            textRect.setLeft(textRect.left() + room);
            QRect own = painter.boundingRect(textRect, DrawFlags(), text());
            // Centres the text only if the widget is wide enough for text area, margins and icon.
            // With width 200, a text rectangle filling it, side margins of 4 and room 20, the text
            // area starts at 24 and is 172 wide; 172 + 4 + 4 + 20 = 200 fits, so a text 100 wide
            // moves to 60..159.
            if (textRect.width() + margins.left() + margins.right() + room <= width())
                own.moveCenter(textRect.center());
            textRect = own;
        } else if (dataSet) {
            QRect own = painter.boundingRect(textRect, DrawFlags(), text());
            own.moveCenter(textRect.center());
            textRect = own;
        }
    } else {
        textRect = InnerRect();
        if (dataSetSymbol)
            textRect.setLeft(textRect.left() + room);
        else if (HasIconRoom(false) && layoutDirection() == Qt::LeftToRight)
            textRect.setLeft(textRect.left() + room);
        else if (HasIconRoom(false))
            textRect.setRight(textRect.right() - room);
    }

    // A data set part without a data set still draws its text when names are hidden, so the empty
    // selector is not blank.
    if (!mEditing && (mShowDataSetName || mMeasurementPart || mUnitPart || (mDataSetPart && !dataSet))) {
        QString shown = text();
        if (mElide && !mMultiLine)
            shown = ElidedToRoom(painter, shown, Qt::ElideMiddle, textRect.width());
        painter.save();
        // Text that reaches past the widget is cut off here; the restore lifts the clip again
        // before the symbol is painted.
        painter.setClipRect(rect());
        painter.drawText(textRect, DrawFlags(), shown);
        painter.restore();
    }

    const bool iconRoom = HasIconRoom(true);
    if (!mShowDataSetSymbol && !iconRoom)
        return;
    QRect place(QPoint(), iconSize());
    if (mMultiLine && mEditing) {
        // In a multi-line editor the icon sits at the left margin, centred in height: height 40
        // and icon 16 give a top of 12.
        place.moveTo(margins.left(), (height() - iconSize().height()) / 2);
    } else if (mShowDataSetName || mMeasurementPart) {
        const QRect whole = GetTextRect();
        place.moveTo(whole.left() + margins.left(), whole.center().y() - iconSize().height() / 2);
    } else {
        // With no name beside it, the symbol fills the text rectangle less its margins instead of
        // keeping the icon size.
        place = GetTextRect().marginsRemoved(margins);
    }
    // A data set takes precedence over the icon: if its symbol has no renderer, nothing is painted
    // here, and the icon does not step in.
    if (mDataSetPart && dataSet) {
        if (QSvgRenderer* symbol = ZDataSymbolRenderer::SharedRendererOf(dataSet->GetSymbol()))
            symbol->render(&painter, place);
    } else if (mMeasurementPart && iconRoom && !mIcon.isNull())
        mIcon.paint(&painter, place, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

// After the turn by -90 degrees, x runs up the widget and y runs to the right. Translating by
// margin - height() therefore starts at the bottom: with height 100, margin 4, width 30 and an
// icon 16 high, the local origin lands at (7, 96).
void ZDataSelector::PaintVertical(QPainter& painter)
{
    PaintBevel(painter, !HasInputDataSource() && !mDataSetPart);
    const QRect transposed(0, 0, height(), width());
    // Measured in a rectangle with width and height swapped, since the text runs along the height;
    // only the resulting height is used, to centre the text across the width.
    const QRect bounds = painter.boundingRect(transposed, Qt::AlignLeft, text());
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    const bool iconRoom = HasIconRoom(true);
    const int along = iconRoom ? iconSize().width() + IconGap : 0;
    if (iconRoom && !mIcon.isNull()) {
        painter.save();
        painter.rotate(-90);
        painter.translate(margin - height(), (width() - iconSize().height()) / 2);
        mIcon.paint(&painter, QRect(QPoint(), iconSize()), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        painter.restore();
    }
    if (mEditing)
        return;
    // Turned anew and not shared with the icon, because text and icon differ in height and are
    // each centred by their own.
    painter.save();
    painter.rotate(-90);
    painter.translate(margin - height(), (width() - bounds.height()) / 2);
    painter.drawText(
        QRect(along, 0, height() - along, bounds.height()), mAlignment | Qt::TextWrapAnywhere, text());
    painter.restore();
}
