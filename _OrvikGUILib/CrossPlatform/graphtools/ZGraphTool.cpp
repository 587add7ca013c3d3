/*
 * Gives graph tools their common behaviour: identity by data token, saved form, focus and removal
 * events, and the handling of floating buttons. Saved elements are checked by the helper functions
 * before they are loaded, so a malformed one is logged and leaves the current values in place. The
 * token loaded here is what MatchesIdentity later compares when a data set is hidden or shown.
 * Most virtual operations here do little more than clear the floating buttons, and the tool kinds
 * override them.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZVisualControlElement.h"
#include "framework/constants/XmlAttributeNames.h"

#include <QDomDocument>
#include <QDomElement>
#include <QEvent>
#include <QUuid>
#include <QtDebug>

const char* const ZGraphTool::GraphToolElementName = "GraphToolElement";

namespace {

// The order counts: GraphToolElementFault checks the first two as ids and the last two as numbers,
// by index.
const char* const TokenAttributes[] = { "EUID", "TokenDataSetID", "TokenDataSourceType", "TokenUnitType" };

// The reason a saved token cannot be taken, or an empty text.
QString GraphToolElementFault(const QDomElement& element)
{
    for (const char* name : TokenAttributes) {
        if (!element.hasAttribute(QLatin1String(name)))
            return QStringLiteral("no %1").arg(QLatin1String(name));
    }
    // QUuid gives a null id for malformed text as well as for a written null id, so both are
    // refused. The text is cut to 64 characters to keep the log line short.
    for (int index = 0; index < 2; ++index) {
        const QString text = element.attribute(QLatin1String(TokenAttributes[index]));
        if (QUuid(text).isNull())
            return QStringLiteral("%1 \"%2\" names no data set")
                .arg(QLatin1String(TokenAttributes[index]), text.left(64));
    }
    for (int index = 2; index < 4; ++index) {
        bool ok = false;
        const QString text = element.attribute(QLatin1String(TokenAttributes[index]));
        text.toInt(&ok);
        if (!ok)
            return QStringLiteral("%1 \"%2\" is no number")
                .arg(QLatin1String(TokenAttributes[index]), text.left(64));
    }
    return QString();
}

// The comparison is exact, so other spellings of a flag are refused.
bool IsBoolText(const QString& text)
{
    return text == XmlTrueText || text == XmlFalseText || text == QLatin1String("1")
        || text == QLatin1String("0");
}

// The same for the smart-tool part, which would otherwise take a missing or odd key as 0 or false.
QString SmartToolBaseElementFault(const QDomElement& element)
{
    for (const char* name : { "SmartToolBaseShow", "SmartToolBaseFocused" }) {
        const QString text = element.attribute(QLatin1String(name));
        if (!IsBoolText(text))
            return QStringLiteral("%1 \"%2\" is no flag").arg(QLatin1String(name), text.left(64));
    }
    // Both ends are allowed: 0 and 255 pass, while 256, -1 and a missing attribute are refused.
    for (const char* name : { "SmartToolBaseFocusedOpacity", "SmartToolBaseNotFocusedOpacity" }) {
        bool ok = false;
        const QString text = element.attribute(QLatin1String(name));
        const int alpha = text.toInt(&ok);
        if (!ok || alpha < 0 || alpha > 255)
            return QStringLiteral("%1 \"%2\" is no alpha").arg(QLatin1String(name), text.left(64));
    }
    // Only the presence of the colour elements is checked, not what they hold.
    for (const char* name : { "SmartToolBaseFocusedFillColor", "SmartToolBaseNotFocusedFillColor" }) {
        if (element.firstChildElement(QLatin1String(name)).isNull())
            return QStringLiteral("no %1").arg(QLatin1String(name));
    }
    return QString();
}

} // namespace

ZGraphTool::ZGraphTool(QGraphicsObject* parent, ZPlotArea* plotArea, int layer)
    : QGraphicsWidget(parent)
    , ZGraphVisualLayeringManagedElement(nullptr)
    , mLayer(layer)
    , mFloatingButtons(new ZFloatingButtonContainer(this))
    , mPlotArea(plotArea)
{
}

ZGraphTool::~ZGraphTool()
{
    // Made in the constructor and deleted only here, which is why ClearFloatingButtons uses the
    // pointer without a null check.
    delete mFloatingButtons;
}

bool ZGraphTool::MatchesIdentity(const ZDataToken& token) const
{
    return token.GetEUID() == mDataToken.GetEUID() && token.GetDataSetID() == mDataToken.GetDataSetID();
}

// Raising the event stays last: a handler may dispose of the tool, and nothing of it is used here
// afterwards.
void ZGraphTool::RequestRemoval()
{
    ClearFloatingButtons();
    RemovalRequested.Raise(this);
}

void ZGraphTool::ReportFocus(bool gained)
{
    ToolFocusChangedEventArgs arguments(this, gained, mDataToken);
    ToolFocusChanged.Raise(arguments);
}

bool ZGraphTool::IsRectInsideParent(const QRectF& rect) const
{
    const QGraphicsWidget* parent = parentWidget();
    // In a parent of 400 by 300, a rectangle at (10, 10) sized 390 by 290 ends exactly on the
    // edges and is inside; one pixel wider and it is not. Without a parent the bounds are empty,
    // so a rectangle with any extent is outside.
    const QRectF bounds = parent ? QRectF(0, 0, parent->size().width(), parent->size().height()) : QRectF();
    return rect.left() >= bounds.left() && rect.top() >= bounds.top() && rect.right() <= bounds.right()
        && rect.bottom() <= bounds.bottom();
}

ZVisualControlElement* ZGraphTool::CreateVisualControlElement(const QString& name, QObject* parent)
{
    auto* parentItem = qobject_cast<QGraphicsObject*>(parent);
    auto* element = new ZVisualControlElement(name, parentItem);
    // A parent that is no graphics object cannot be the element's parent item, so it owns the
    // element as a plain QObject instead. With a null parent the element belongs to the caller.
    if (!parentItem)
        element->setParent(parent);
    return element;
}

bool ZGraphTool::OwnsItem(QGraphicsItem*)
{
    return false;
}

void ZGraphTool::WriteSettings(QDomNode& parent)
{
    ZSmartToolBase::Save(parent);
    const ZDataToken defaultToken;
    // The data source type is not compared, so a token that differs from the default in that alone
    // is not written.
    if (mDataToken.GetEUID() == defaultToken.GetEUID()
        && mDataToken.GetDataSetID() == defaultToken.GetDataSetID()
        && mDataToken.GetUnitType() == defaultToken.GetUnitType())
        return;
    QDomDocument document = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement element = document.createElement(QLatin1String(GraphToolElementName));
    mDataToken.Save(element);
    parent.appendChild(element);
}

// The two elements are judged separately: a faulty smart-tool part does not keep the token from
// being read. Without a usable GraphToolElement the token stays what it was before the call, which
// ZGraphSelectionTool relies on when it sets its renderer's token first.
void ZGraphTool::ReadSettings(const QDomNode& parent)
{
    const QDomElement base = parent.firstChildElement(QLatin1String(ZSmartToolBase::ElementName));
    const QString baseFault = base.isNull() ? QString() : SmartToolBaseElementFault(base);
    if (baseFault.isEmpty())
        ZSmartToolBase::Load(parent);
    else
        qWarning().noquote() << "ZGraphTool: SmartToolBaseElement ignored:" << baseFault;
    QDomElement element = parent.firstChildElement(QLatin1String(GraphToolElementName));
    if (element.isNull())
        return;
    const QString fault = GraphToolElementFault(element);
    if (!fault.isEmpty()) {
        qWarning().noquote() << "ZGraphTool: GraphToolElement ignored:" << fault;
        return;
    }
    mDataToken.Load(element);
}

void ZGraphTool::CollectFocusItems(QList<QPair<QGraphicsItem*, bool>>&)
{
}

void ZGraphTool::DetachFromGraph()
{
    ClearFloatingButtons();
}

void ZGraphTool::SuspendTool(const ZDataToken&)
{
    ClearFloatingButtons();
}

// The buttons are cleared after the event, so the tool must outlive the handlers of Activated,
// unlike those of RemovalRequested.
void ZGraphTool::Activate(int)
{
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
    Activated.Raise(this);
    ClearFloatingButtons();
}

void ZGraphTool::ClearFloatingButtons()
{
    mFloatingButtons->Clear();
}

// Sees only events of items that have this tool installed as their filter. A press on a floating
// button is turned into its clicked signal and swallowed, and the focus goes back to the return
// item; without a return item the event takes its normal way.
bool ZGraphTool::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    // Qt delivers the second press of a quick pair as a double click, so without this case every
    // other fast click on a button would be lost.
    const bool press = event->type() == QEvent::GraphicsSceneMousePress
        || event->type() == QEvent::GraphicsSceneMouseDoubleClick;
    auto* button = dynamic_cast<ZToolFloatingButtonItem*>(watched);
    if (!press || !button || !mFocusReturnItem)
        return QGraphicsWidget::sceneEventFilter(watched, event);
    emit button->SignalVisualControlElementClicked();
    qDebug().noquote() << QStringLiteral("floating clicked sceneEventFilter click: clicked on image: ")
            + QStringLiteral("0x%1").arg(quintptr(button), 16, 16, QLatin1Char('0'));
    mFocusReturnItem->setFocus(Qt::OtherFocusReason);
    return true;
}
