/*
 * Shows a colour as a swatch and edits it through a chooser opened by the button. SetValue updates
 * the display without a signal, and buttonClicked stores a confirmed colour the same way before it
 * emits ValueChanged. The event filter keeps the cell editing keys away from the button.
 */
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "framework/constants/PanelToolConstants.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

ZColorEditWidget::ZColorEditWidget(QWidget* parent)
    : QWidget(parent)
    , mTextLabel(nullptr)
    , mPixmapLabel(new QLabel(this))
    , mButton(new QToolButton(this))
{
    mTextLabel = new QLabel(this);
    mTextLabel->setTextFormat(Qt::PlainText);
    mButton->setText(QStringLiteral("..."));
    // Drawn here because SetValue redraws only on a change: a first value equal to the initial
    // colour would leave no swatch.
    mPixmapLabel->setPixmap(PropertyUtils::MakeColorSwatchPixmap(QBrush(mColor)));
    mButton->installEventFilter(this);
    connect(mButton, &QToolButton::clicked, this, &ZColorEditWidget::buttonClicked);
    // Focus given to the widget lands on the button, which is why the key filter sits there.
    setFocusProxy(mButton);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    auto* layout = new QHBoxLayout(this);
    PropertyUtils::SetEditorLayoutMargins(layout);
    layout->setSpacing(0);
    layout->addWidget(mPixmapLabel);
    layout->addWidget(mTextLabel);
    layout->addWidget(mButton);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Ignored));
}

void ZColorEditWidget::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    // SetValue clears the text label, so the values-differ text can only be set after it.
    SetValue(value);
    mTitle = item->propertyName();
    if (item->mValuesDiffer)
        mTextLabel->setText(PropertyFrameworkTexts::PropertyTexts[PropertyFrameworkTexts::PropertyValueText]);
}

void ZColorEditWidget::SetValue(QVariant value)
{
    if (!value.canConvert<QColor>())
        return;
    // Cleared before the comparison: a value equal to the held colour must still remove the
    // values-differ text.
    mTextLabel->setText(QString());
    const QColor color = value.value<QColor>();
    if (color == mColor)
        return;
    mColor = color;
    mPixmapLabel->setPixmap(PropertyUtils::MakeColorSwatchPixmap(QBrush(mColor)));
}

void ZColorEditWidget::buttonClicked()
{
    // The widget may be deleted while the chooser is open; the pointer is then null and the title
    // and colour are gone.
    QPointer<ZColorEditWidget> self(this);
    QColor color = mColor;
    // Also a confirmed colour equal to the shown one is reported.
    const bool chosen = EditorSupport::ChooseColor(QApplication::activeWindow(), mTitle, color);
    if (!self || !chosen)
        return;
    SetValue(color);
    emit ValueChanged();
}

bool ZColorEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mButton && EditorSupport::IsCellEditingKey(event)) {
        // Returning true keeps the key from the button, and the ignored event then travels on to
        // the parent widget.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
