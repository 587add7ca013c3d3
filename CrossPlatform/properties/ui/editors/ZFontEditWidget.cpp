/*
 * Shows a font as a sample and a family name, with a button to choose another. A confirmed choice
 * goes from the button through FinishedEditingFont into SetValue, which stores it in mFont and
 * redraws both labels, and then ValueChanged is emitted. SetValue called from outside emits
 * nothing.
 */
#include "CrossPlatform/properties/ui/editors/ZFontEditWidget.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "CrossPlatform/properties/ui/editors/ZFontButton.h"
#include "framework/constants/PanelToolConstants.h"

#include <QHBoxLayout>
#include <QLabel>

ZFontEditWidget::ZFontEditWidget(QWidget* parent)
    : QWidget(parent)
    , mPixmapLabel(new QLabel(this))
    , mTextLabel(new QLabel(this))
    , mButton(new ZFontButton(this))
{
    mTextLabel->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    PropertyUtils::SetEditorLayoutMargins(layout);
    layout->setSpacing(0);
    layout->addWidget(mPixmapLabel);
    layout->addWidget(mTextLabel);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Ignored));
    layout->addWidget(mButton);
    // Focus given to this widget lands on the button, so the keyboard can open the dialog.
    setFocusProxy(mButton);
    setFocusPolicy(mButton->focusPolicy());
    mButton->setText(tr("..."));
    connect(mButton, &ZFontButton::FinishedEditingFont, this, &ZFontEditWidget::FinishedEditingFont);
    mButton->installEventFilter(this);
    // The default font is drawn now, because SetValue returns early for a font equal to mFont and
    // would leave the labels empty.
    ShowFont();
}

void ZFontEditWidget::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<QFont>())
        return;
    mButton->SetFont(value.value<QFont>());
    SetValue(value);
    // Has to follow SetValue, whose redraw would replace the wrapped text with the bare family
    // name.
    if (item->mValuesDiffer)
        mTextLabel->setText(
            PropertyFrameworkTexts::PropertyTexts[PropertyFrameworkTexts::PropertyManagerValueText].arg(
                mTextLabel->text()));
}

void ZFontEditWidget::SetValue(QVariant value)
{
    if (!value.canConvert<QFont>())
        return;
    const QFont font = value.value<QFont>();
    if (font == mFont)
        return;
    mFont = font;
    ShowFont();
}

void ZFontEditWidget::FinishedEditingFont()
{
    SetValue(mButton->GetFont());
    emit ValueChanged();
}

bool ZFontEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mButton && EditorSupport::IsCellEditingKey(event)) {
        // Returning true keeps the key from the button, and leaving it unaccepted lets Qt offer it
        // to the parent widgets.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZFontEditWidget::ShowFont()
{
    mPixmapLabel->setPixmap(PropertyUtils::MakeFontSamplePixmap(mFont));
    mTextLabel->setText(PropertyUtils::FontFamilyText(mFont));
}
